// The cells of the tables the program writes, read back as a program that takes them would.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// A list of rows, each a list of its cells' texts.
using Cells = QList<QStringList>;

// The cells of an HTML table, a row for each <tr> and a cell for each <td> or <th> in it, read
// by an XML reader: the table must be well-formed. What the reader could not read is written
// to error.
inline Cells HtmlTableCells(const QString& html, QString* error) {
    Cells rows;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            rows << QStringList{};
        else if (xml.isStartElement() &&
                 (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")))
            rows.back() << xml.readElementText();
    }
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}
