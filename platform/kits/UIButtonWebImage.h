#pragma once

#include <string>

#include "platform/kits/WebImageTypes.h"

class UIButton;

// Fills a button's image or background image for one control state from an
// address, as setImageWithURL does for image views: the cached picture or the
// placeholder at once, the result unless the state has been given another
// address since; each state and kind loads on its own. Main thread only.
void setImageWithURL(UIButton& button, const std::string& url, unsigned state, UIImagePtr placeholder = nullptr,
                     unsigned options = 0, WebImageCompletion completion = {});
void setBackgroundImageWithURL(UIButton& button, const std::string& url, unsigned state,
                               UIImagePtr placeholder = nullptr, unsigned options = 0,
                               WebImageCompletion completion = {});
void cancelImageLoad(UIButton& button, unsigned state);
void cancelBackgroundImageLoad(UIButton& button, unsigned state);
std::string imageURL(const UIButton& button, unsigned state);
std::string backgroundImageURL(const UIButton& button, unsigned state);
