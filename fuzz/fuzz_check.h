// A broken promise found by a fuzz target: print what was expected and stop with a crash,
// so that libFuzzer keeps the input.
#pragma once

#include "conversion/user_messages.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace orvanel::fuzzing {

// Refusals are expected outcomes of arbitrary input: nothing to show.
class IgnoringPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage) override {}
};

inline void check(bool holds, const char* promise, const QString& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s %s\n", promise, detail.toUtf8().constData());
    std::abort();
}

}
