// The program's three messages of its own, and the small interface through which
// the conversion hands a refusal to whichever front end is running it.
#pragma once

#include <QString>

namespace orvanel {

enum class UserMessage { InputError, InputMissing, SaveError };

// Three lines separated by a single CR, as the error box shows them.
QString userMessageText(UserMessage message);

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Returns once the user has seen the message (the window: after the box is closed).
    virtual void showMessage(UserMessage message) = 0;
};

}
