/*
 * Builds the buttons once, in the order of the given texts, and reads the value from their checked
 * states, so no separate index has to be kept in step.
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvanel {

RadioGroup::RadioGroup(const QStringList& itemTexts, QWidget* parent) : QGroupBox(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    auto* exclusive = new QButtonGroup(this);
    for (const QString& text : itemTexts) {
        auto* button = new QRadioButton(text, this);
        exclusive->addButton(button, static_cast<int>(items.size()));
        row->addWidget(button);
        items.append(button);
    }
    row->addStretch(1);
    // An exclusive group starts with nothing checked; this gives it a selection, which the user
    // can then move but not remove.
    if (!items.isEmpty())
        items.front()->setChecked(true);
}

int RadioGroup::itemIndex() const
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return static_cast<int>(i);
    }
    // Reached when the group was built without items.
    return -1;
}

}
