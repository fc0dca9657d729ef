// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessible_interfaces.h"

#include "widgets/line_field/line_field.h"
#include "widgets/line_field/line_field_accessible.h"
#include "widgets/paint_box.h"
#include "widgets/paint_box_accessible.h"
#include "widgets/spin_field.h"
#include "widgets/spin_field_accessible.h"
#include "widgets/window_accessible.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QLatin1StringView>
#include <QObject>
#include <QString>

namespace {

// A `Widget` meets screen readers as an `Interface`, made as
// `Interface(Widget*)`. Qt asks with the class names of the object's class
// and its bases in turn; only `Widget`'s own name matches, so a class
// derived from it keeps Qt's choice for its own name.
template <typename Widget, typename Interface>
QAccessibleInterface* makeIfNamed(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(Widget::staticMetaObject.className()))
        return new Interface(static_cast<Widget*>(object));
    return nullptr;
}

QAccessibleInterface* makeAccessibleInterface(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    for (auto make :
         {&makeIfNamed<TForm1, WindowAccessible>, &makeIfNamed<LineField, LineFieldAccessible>,
          &makeIfNamed<PaintBox, PaintBoxAccessible>, &makeIfNamed<SpinField, SpinFieldAccessible>})
        if (QAccessibleInterface* made = make(className, object))
            return made;
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessibleInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
