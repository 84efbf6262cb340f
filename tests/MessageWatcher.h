// Watching for the window's modal message boxes in the window tests.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

// What a message box showed, captured while it was open.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    QString informativeText;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    int width = 0;
    bool applicationModal = false;
    bool buttonIcon = true;
};

// While it lives, watches for a modal message box: once one opens, records it, runs `whileOpen`
// and then presses its OK button.
class MessageWatcher {
public:
    explicit MessageWatcher(SeenMessage& seen, std::function<void()> whileOpen = {}) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, &seen, whileOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer_.stop();
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.informativeText = box->informativeText();
            seen.format = box->textFormat();
            seen.icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text().remove(QLatin1Char('&'));
            seen.buttonIcon = !box->button(QMessageBox::Ok)->icon().isNull();
            seen.width = box->width();
            seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
            if (whileOpen)
                whileOpen();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};
