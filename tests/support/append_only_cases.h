// The targets a save meets in a folder that keeps whatever is made in it, the same on both
// systems so that their cases do not drift apart.
#pragma once

namespace orvanel::testing {

struct AppendOnlyCase {
    const char* name; // also the name of the folder the case runs in
    bool existing;
    bool hardLinked;
};

inline constexpr AppendOnlyCase appendOnlyCases[] = {
    {"an existing target", true, false},
    {"a hard-linked target", true, true},
    {"a new target", false, false},
};

}
