#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

// Screen readers meet every `Widget` made from now on through an `Interface`,
// made as `Interface(Widget*)`. Qt asks the factory with the class names of
// the object's class and its bases; only `Widget`'s own name matches.
template <typename Widget, typename Interface>
QAccessibleInterface* makeAccessibleInterface(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType() &&
        className == QLatin1String(Widget::staticMetaObject.className()))
        return new Interface(static_cast<Widget*>(object));
    return nullptr;
}

// Installs the factory for `Widget` once; later calls do nothing.
template <typename Widget, typename Interface> void installAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessibleInterface<Widget, Interface>);
        return true;
    }();
    Q_UNUSED(installed);
}
