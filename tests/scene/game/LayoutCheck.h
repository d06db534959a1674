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
}

namespace tv::test {

std::vector<std::string> LayoutFaults(Engine& engine);

}  // namespace tv::test
