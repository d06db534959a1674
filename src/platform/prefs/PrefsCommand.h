// `trevolant prefs ...`: look at and change the settings file from a shell.
//
//   trevolant prefs list                       key<TAB>type<TAB>value, sorted by key
//   trevolant prefs get KEY                    the value alone
//   trevolant prefs set KEY int|float|string VALUE
//
// Exit codes: 0 done, 1 the key is absent (get), the value could not be saved
// (set) or the store could not be read (list, get), 2 the command line is wrong
// (nothing is changed then). Floats print in the
// shortest form that reads back exactly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/SettingsStore.h"

namespace tv {

// `args` are the words after "prefs".
int RunPrefsCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tv
