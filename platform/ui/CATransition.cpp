/*
 * Creates shared transitions, and answers value queries with the model value unchanged.
 */
#include "platform/ui/CATransition.h"

#include "platform/ui/UIImage.h"

std::shared_ptr<CATransition> CATransition::animation() { return std::make_shared<CATransition>(); }

CAValue CATransition::valueAt(double, const CAValue& model) const { return model; }
