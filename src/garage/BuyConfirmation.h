// Coins are spent only after the player says yes: the buy button opens the question
// with the car's price, Yes buys the car on show, No (or Escape) closes it unchanged.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Text;
class carselector;

class BuyConfirmation : public Component {
 public:
  // Shows the question for the car on show; nothing when it is owned already.
  void Ask();
  // Closes the question and buys the car it was asked for.
  void Confirm();

  Ref<carselector> garage;
  Ref<SceneObject> panel;  // the question, built hidden
  Ref<Text> question;      // "Buy this car for 200000 coins?"

 private:
  int askedSort_ = -1;  // the sort position the question names
};

}  // namespace tv
