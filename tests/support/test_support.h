// Helpers shared by the tests of the conversion and above: curve files, a recording presenter, and
// those of the files' tests.
#pragma once

#include "conversion/user_messages.h"
#include "file_test_support.h"

#include <QByteArray>
#include <vector>

namespace orvanel::testing {

// A curve file's text: line 0 holds "Curve", then the column header and the data block
// with the given data lines between BEGIN_DATA and END_DATA; lines end with CR LF.
QByteArray curveFile(const std::vector<QByteArray>& dataLines);

class RecordingPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage message) override { shown.push_back(message); }
    std::vector<UserMessage> shown;
};

}
