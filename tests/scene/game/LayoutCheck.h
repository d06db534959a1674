// What a player would call a broken screen, found from the interface as it is laid
// out: a control they can reach (the topmost thing under its middle) that lies
// partly off the screen or overlaps another reachable control, and text that does
// not fit its rectangle or is drawn off the screen. Each fault is one line naming
// the elements.
#pragma once

#include <string>
#include <vector>

namespace tv {
class Engine;
class SceneObject;
}

namespace tv::test {

std::vector<std::string> LayoutFaults(Engine& engine);

// Figures drawn under `root` (texts with a digit, buttons' captions aside) with no
// caption or icon beside them: a drawn text without digits or a vector icon whose
// rectangle is no further from the figure's than the figure is tall. One line each.
std::vector<std::string> UnlabelledNumbers(Engine& engine, const SceneObject& root);

}  // namespace tv::test
