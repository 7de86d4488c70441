#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace layer_tree_test {

using RGBA = UIImage::RGBA;

bool close(RGBA a, RGBA b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::shared_ptr<CALayer> colouredLayer(CGRect frame, UIColor color) {
  auto l = CALayer::layer();
  l->setFrame(frame);
  l->setBackgroundColor(color);
  return l;
}

std::shared_ptr<UIView> whiteView(CGRect frame) {
  auto v = std::make_shared<UIView>(frame);
  v->setBackgroundColor(UIColor::whiteColor());
  return v;
}

// The pixel under a point of a snapshot taken at scale 1.
RGBA at(UIView& view, CGFloat x, CGFloat y) { return UIViewSnapshot(view, 1)->pixelAt(int(x), int(y)); }

class LayerTree : public ::testing::Test {
 protected:
  void SetUp() override {
    host = whiteView(CGRectMake(0, 0, 100, 100));
    driver.window().addSubview(host);
  }
  UIDriver driver;
  std::shared_ptr<UIView> host;
};

TEST_F(LayerTree, SublayersGoWhereTheyAreInsertedAndWithTheirSubviews) {
  auto a = colouredLayer(CGRectMake(0, 0, 10, 10), UIColor::redColor());
  auto b = colouredLayer(CGRectMake(0, 0, 10, 10), UIColor::greenColor());
  auto c = colouredLayer(CGRectMake(0, 0, 10, 10), UIColor::blueColor());
  auto sub = whiteView(CGRectMake(50, 50, 10, 10));
  CALayer& root = host->layer();
  host->addSubview(sub);
  root.addSublayer(a);
  root.insertSublayer(b, 0);
  root.insertSublayerAbove(c, b.get());
  auto order = [&] {
    std::vector<CALayer*> list;
    for (auto& l : root.sublayers()) list.push_back(l.get());
    return list;
  };
  EXPECT_EQ(order(), (std::vector<CALayer*>{b.get(), c.get(), &sub->layer(), a.get()}));
  EXPECT_EQ(a->superlayer(), &root);
  EXPECT_EQ(sub->layer().superlayer(), &root);

  // A new subview goes on top; one inserted below another view goes just below its layer.
  auto top = whiteView(CGRectMake(0, 0, 5, 5));
  host->addSubview(top);
  auto under = whiteView(CGRectMake(0, 0, 5, 5));
  host->insertSubviewBelow(under, sub.get());
  EXPECT_EQ(order(), (std::vector<CALayer*>{b.get(), c.get(), &under->layer(), &sub->layer(), a.get(), &top->layer()}));
  host->sendSubviewToBack(top.get());
  EXPECT_EQ(order().front(), &top->layer());
  host->exchangeSubviewAtIndex(0, 2);  // top and sub change places
  EXPECT_EQ(order(), (std::vector<CALayer*>{&sub->layer(), b.get(), c.get(), &under->layer(), &top->layer(), a.get()}));
  EXPECT_EQ(host->subviews()[0], sub);

  // Moving a layer takes it out of its old place; a layer never goes inside itself.
  root.insertSublayerBelow(a, b.get());
  EXPECT_EQ(order()[1], a.get());
  a->addSublayer(a);
  c->addSublayer(a);
  a->addSublayer(c);  // c holds a: refused
  EXPECT_EQ(a->superlayer(), c.get());
  EXPECT_EQ(c->superlayer(), &root);
  a->removeFromSuperlayer();
  EXPECT_EQ(a->superlayer(), nullptr);
  EXPECT_TRUE(c->sublayers().empty());
  sub->removeFromSuperview();
  EXPECT_EQ(sub->layer().superlayer(), nullptr);
}

TEST_F(LayerTree, ZPositionThenOrderDecidesWhatIsOnTopAndLayersTakeNoTouches) {
  auto red = colouredLayer(CGRectMake(10, 10, 40, 40), UIColor::redColor());
  auto blue = colouredLayer(CGRectMake(30, 30, 40, 40), UIColor::blueColor());
  host->layer().addSublayer(red);
  host->layer().addSublayer(blue);
  EXPECT_TRUE(close(at(*host, 40, 40), {0, 0, 255, 255}));  // the later one
  red->setZPosition(1);
  EXPECT_TRUE(close(at(*host, 40, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(close(at(*host, 60, 60), {0, 0, 255, 255}));

  // A container at z -1 lies under the view's subviews, which were added before it.
  auto button = whiteView(CGRectMake(80, 80, 10, 10));
  host->insertSubview(button, 0);
  auto container = CALayer::layer();
  container->setFrame(host->bounds());
  container->setZPosition(-1);
  container->addSublayer(colouredLayer(CGRectMake(0, 0, 100, 100), UIColor::greenColor()));
  host->layer().addSublayer(container);
  EXPECT_TRUE(close(at(*host, 85, 85), {255, 255, 255, 255}));  // the subview
  EXPECT_TRUE(close(at(*host, 5, 5), {0, 255, 0, 255}));        // the container
  EXPECT_TRUE(close(at(*host, 15, 15), {255, 0, 0, 255}));

  // Touches go through layers to the views.
  EXPECT_EQ(driver.window().hitTest({15, 15}, nullptr), host.get());
  EXPECT_EQ(driver.window().hitTest({85, 85}, nullptr), button.get());

  // masksToBounds clips sublayers; a hidden layer and its sublayers are not drawn.
  auto clip = colouredLayer(CGRectMake(70, 0, 20, 20), UIColor::blackColor());
  clip->addSublayer(colouredLayer(CGRectMake(10, 10, 40, 40), UIColor::redColor()));
  host->layer().addSublayer(clip);
  EXPECT_TRUE(close(at(*host, 85, 25), {255, 0, 0, 255}));
  clip->setMasksToBounds(true);
  EXPECT_TRUE(close(at(*host, 85, 25), {0, 255, 0, 255}));
  clip->setHidden(true);
  EXPECT_TRUE(close(at(*host, 75, 5), {0, 255, 0, 255}));
}

TEST_F(LayerTree, ALayerWithoutAViewAnimatesItsChangesUnlessActionsAreOff) {
  auto layer = colouredLayer(CGRectMake(0, 0, 10, 10), UIColor::blackColor());
  host->layer().addSublayer(layer);
  layer->setOpacity(0.5);  // the turn it joined the tree in: no animation yet
  EXPECT_TRUE(layer->animationKeys().empty());
  driver.advance(0.01);

  layer->setBackgroundColor(UIColor::whiteColor());
  EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"backgroundColor"});
  EXPECT_EQ(*layer->backgroundColor(), UIColor::whiteColor());  // the model at once
  driver.advance(0.125);
  auto mid = *layer->presentation().backgroundColor;
  EXPECT_GT(mid.red(), 0.5);  // the default curve is past half-way at half the time
  EXPECT_LT(mid.red(), 0.95);
  driver.advance(0.13);
  EXPECT_TRUE(layer->animationKeys().empty());
  EXPECT_EQ(*layer->presentation().backgroundColor, UIColor::whiteColor());

  // Inside a transaction without actions, and for the rest of a turn after the setter
  // outside one: at once.
  CATransaction::begin();
  CATransaction::setDisableActions(true);
  layer->setBackgroundColor(UIColor::redColor());
  CATransaction::commit();
  EXPECT_TRUE(layer->animationKeys().empty());
  CATransaction::setDisableActions(true);
  layer->setPosition({50, 50});
  UIView::performWithoutAnimation([&] { layer->setOpacity(1); });
  EXPECT_TRUE(layer->animationKeys().empty());
  driver.advance(0.01);
  layer->setPosition({60, 60});
  EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"position"});

  // The transaction's duration; a view's layer keeps to animation blocks.
  CATransaction::begin();
  CATransaction::setAnimationDuration(1);
  layer->setOpacity(0);
  CATransaction::commit();
  EXPECT_DOUBLE_EQ(layer->animationForKey("opacity")->activeDuration(), 1);
  host->setAlpha(0.5);
  host->layer().setCornerRadius(3);
  EXPECT_TRUE(host->layer().animationKeys().empty());
  UIView::animateWithDuration(0.4, [&] { layer->setZPosition(3); });
  EXPECT_DOUBLE_EQ(layer->animationForKey("zPosition")->activeDuration(), 0.4);
}

TEST_F(LayerTree, GradientLayersAlsoAsAViewsOwnLayer) {
  // A header whose own layer is a gradient: white, then black at 0.8 between 0.98 and 1.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100), UIView::layerClass<CAGradientLayer>());
  auto* gradient = header->layerAs<CAGradientLayer>();
  ASSERT_NE(gradient, nullptr);
  gradient->setColors({UIColor::whiteColor(), UIColor::colorWithWhite(0, 0.8)});
  gradient->setLocations({0.98, 1.0});
  host->addSubview(header);
  auto image = UIViewSnapshot(*host, 2);
  EXPECT_TRUE(close(image->pixelAt(100, 100), {255, 255, 255, 255}));
  EXPECT_TRUE(close(image->pixelAt(100, 190), {255, 255, 255, 255}));
  EXPECT_LT(image->pixelAt(100, 199).r, 120);  // the dark line along the bottom
  EXPECT_LT(image->pixelAt(100, 198).r, image->pixelAt(100, 196).r);

  // The shading of a shelf tile: black at 60 % at the bottom to clear in the middle.
  auto shade = CAGradientLayer::layer();
  shade->setFrame(CGRectMake(0, 0, 100, 100));
  shade->setColors({UIColor::colorWithWhite(0, 0.6), UIColor::clearColor()});
  shade->setStartPoint({0.5, 1});
  shade->setEndPoint({0.5, 0.5});
  header->removeFromSuperview();
  host->layer().addSublayer(shade);
  image = UIViewSnapshot(*host, 1);
  EXPECT_TRUE(close(image->pixelAt(50, 20), {255, 255, 255, 255}));
  EXPECT_TRUE(close(image->pixelAt(50, 99), {104, 104, 104, 255}, 4));  // 60 % black over white
  EXPECT_TRUE(close(image->pixelAt(50, 75), {179, 179, 179, 255}, 6));  // half-way: 30 %

  // Across, from red to blue, with no locations: evenly spread.
  shade->setColors({UIColor::redColor(), UIColor::blueColor()});
  shade->setStartPoint({0, 0.5});
  shade->setEndPoint({1, 0.5});
  image = UIViewSnapshot(*host, 1);
  EXPECT_TRUE(close(image->pixelAt(50, 50), {128, 0, 127, 255}, 4));
  EXPECT_TRUE(close(image->pixelAt(0, 50), {253, 0, 2, 255}, 4));
}

TEST_F(LayerTree, ShapeLayersFillAndStrokeTheirPath) {
  auto shape = CAShapeLayer::layer();
  shape->setFrame(CGRectMake(10, 10, 80, 80));
  shape->setPath(UIBezierPath::bezierPathWithRect(CGRectMake(10, 10, 40, 40)));
  host->layer().addSublayer(shape);
  EXPECT_TRUE(close(at(*host, 40, 40), {0, 0, 0, 255}));  // black fill by default
  shape->setFillColor(UIColor::redColor());
  shape->setStrokeColor(UIColor::blueColor());
  shape->setLineWidth(6);
  auto image = UIViewSnapshot(*host, 1);
  EXPECT_TRUE(close(image->pixelAt(40, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(close(image->pixelAt(40, 21), {0, 0, 255, 255}));   // the stroke across the top edge
  EXPECT_TRUE(close(image->pixelAt(40, 17), {0, 0, 255, 255}));   // half of it outside the path
  EXPECT_TRUE(close(image->pixelAt(40, 14), {255, 255, 255, 255}));
  shape->setFillColor(std::nullopt);
  EXPECT_TRUE(close(at(*host, 40, 40), {255, 255, 255, 255}));
  EXPECT_EQ(shape->valueForKeyPath("lineWidth"), CAValue(6.0));
  EXPECT_TRUE(shape->setValueForKeyPath("strokeColor", UIColor::greenColor()));
  EXPECT_EQ(*shape->strokeColor(), UIColor::greenColor());
}

TEST_F(LayerTree, AMaskWithTheTwoLeftCornersRoundedHidesOnlyThoseCorners) {
  auto tab = std::make_shared<UIView>(CGRectMake(0, 0, 100, 40));
  tab->setBackgroundColor(UIColor::redColor());
  auto mask = CAShapeLayer::layer();
  mask->setFrame(tab->bounds());
  mask->setPath(UIBezierPath::bezierPathWithRoundedRect(tab->bounds(), UIRectCornerTopLeft | UIRectCornerBottomLeft,
                                                        {15, 15}));
  tab->layer().setMask(mask);
  driver.window().addSubview(tab);
  auto image = UIViewSnapshot(*tab, 2);
  const RGBA red{255, 0, 0, 255};
  EXPECT_TRUE(close(image->pixelAt(199, 0), red));   // top right
  EXPECT_TRUE(close(image->pixelAt(199, 79), red));  // bottom right
  EXPECT_TRUE(close(image->pixelAt(100, 40), red));
  EXPECT_TRUE(close(image->pixelAt(30, 0), red));    // just past the left corners' arcs
  EXPECT_EQ(image->pixelAt(1, 1).a, 0);              // top left
  EXPECT_EQ(image->pixelAt(1, 78).a, 0);             // bottom left
  EXPECT_EQ(image->pixelAt(6, 6).a, 0);
  EXPECT_TRUE(close(image->pixelAt(20, 20), red));   // inside the arc

  // The mask hides the subviews and the border too, and belongs to no tree.
  tab->addSubview(whiteView(CGRectMake(0, 0, 10, 10)));
  tab->layer().setBorderWidth(2);
  image = UIViewSnapshot(*tab, 2);
  EXPECT_EQ(image->pixelAt(1, 1).a, 0);
  EXPECT_EQ(mask->superlayer(), nullptr);
  // Moved into a tree, it masks no more.
  host->layer().addSublayer(mask);
  EXPECT_EQ(tab->layer().mask(), nullptr);
  EXPECT_NE(UIViewSnapshot(*tab, 2)->pixelAt(1, 1).a, 0);
}

}  // namespace layer_tree_test
