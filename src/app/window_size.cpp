// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_size.h"

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

namespace {

// Watches the window until its first paint and then asks for the size once
// more, if it came out another.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget& window) : QObject(&window), window_(window), size_(window.size())
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            if (window_.size() != size_)
                window_.resize(size_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QSize size_;
};

} // namespace

void keepSizeWhenShown(QWidget& window)
{
    new SizeKeeper(window);
}
