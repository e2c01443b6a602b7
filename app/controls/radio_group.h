// A frame holding radio buttons in one row, of which exactly one is selected,
// with the index of the selected one as its value.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace orvanel {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    const QList<QRadioButton*>& buttons() const { return items; }

private:
    QList<QRadioButton*> items;
};

}
