// The elements of an SVG document, for tests that read what a drawing wrote.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace orvanel {

struct Element {
    QString name;
    QHash<QString, QString> attributes;
    QString text;
};

// The document's elements in order, or a failure when it is not well-formed XML.
inline QList<Element> elementsOf(const QByteArray& svg)
{
    QList<Element> elements;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            Element element{reader.name().toString(), {}, {}};
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.insert(attribute.name().toString(), attribute.value().toString());
            if (element.name == u"text" || element.name == u"title")
                element.text = reader.readElementText();
            elements.append(element);
        }
    }
    EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString()) << " at line " << reader.lineNumber();
    return elements;
}

inline QList<Element> named(const QList<Element>& elements, QStringView name)
{
    QList<Element> result;
    for (const Element& element : elements) {
        if (element.name == name)
            result.append(element);
    }
    return result;
}

}
