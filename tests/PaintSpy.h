// What a widget paints, seen from outside it.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>

// While it lives, keeps the region of each paint a widget is sent, in its order, until cleared;
// watching the application, each widget's, with the widget painted.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QObject* watched) { watched->installEventFilter(this); }

    QList<QRegion> paints;
    QList<QPointer<QObject>> painted; // null once the widget is gone
    QRegion Painted() const {
        QRegion all;
        for (const QRegion& region : paints)
            all += region;
        return all;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            paints << static_cast<QPaintEvent*>(event)->region();
            painted << watched;
        }
        return false;
    }
};
