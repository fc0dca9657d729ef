// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The platform names in Qt's lines `Could not <verb> the Qt platform plugin
// "NAME" ...`, in the order Qt wrote them, each once.
std::vector<std::string> platformsNamed(std::string_view messages, std::string_view verb)
{
    const std::string lead = "Could not " + std::string(verb) + " the Qt platform plugin \"";
    std::vector<std::string> names;
    for (std::size_t at = messages.find(lead); at != std::string_view::npos;
         at = messages.find(lead, at)) {
        at += lead.size();
        const std::size_t end = messages.find('"', at);
        if (end == std::string_view::npos)
            break;
        std::string name(messages.substr(at, end - at));
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
        at = end;
    }
    return names;
}

// The Debian package that brings the plugin of a platform.
std::string packageOfPlatform(const std::string& name)
{
    if (name.starts_with("wayland"))
        return "qt6-wayland";
    if (name == "vnc")
        return "qt6-qpa-plugins";
    if (name == "eglfs" || name == "minimalegl")
        return "libqt6opengl6";
    if (name == "xcb" || name == "offscreen" || name == "minimal" || name == "linuxfb")
        return "libqt6gui6";
    return {};
}

// Why a platform whose plugin Qt found did not start.
std::string startProblem(const std::string& name, const EnvironmentLookup& environment)
{
    if (name == "xcb") {
        const std::string display = environment("DISPLAY").value_or("");
        if (display.empty())
            return "DISPLAY ist nicht gesetzt";
        return "der X-Server \"" + display + "\" antwortet nicht";
    }
    if (name.starts_with("wayland"))
        return "kein Wayland-Server erreichbar";
    return "die Plattform \"" + name + "\" startet nicht";
}

void append(std::string& list, const std::string& item)
{
    if (!list.empty())
        list += "; ";
    list += item;
}

// What the watch holds while the application starts.
struct Watch {
    std::mutex mutex;
    bool watching = false;
    QtMessageHandler previous = nullptr;
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    std::vector<Held> held;
};

Watch& watch()
{
    static Watch instance;
    return instance;
}

std::optional<std::string> environmentValue(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return value;
}

void handOn(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context,
            const QString& text)
{
    if (handler)
        handler(type, context, text);
}

void watchStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Watch& w = watch();
    std::unique_lock lock(w.mutex);
    if (!w.watching) {
        const QtMessageHandler previous = w.previous;
        lock.unlock();
        handOn(previous, type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up: nothing it started is of use any more.
        std::string messages;
        for (const Watch::Held& held : w.held)
            messages += held.text.toStdString() + "\n";
        messages += text.toStdString();
        const std::string reason = missingDisplayReason(messages, environmentValue);
        std::fprintf(stderr, "suchbaum: %s\n", reason.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::string_view category = context.category ? context.category : "";
    if (category.starts_with("qt.qpa")) {
        w.held.push_back({type, QByteArray(context.category), text});
        return;
    }
    const QtMessageHandler previous = w.previous;
    lock.unlock();
    handOn(previous, type, context, text);
}

} // namespace

std::string missingDisplayReason(std::string_view messages, const EnvironmentLookup& environment)
{
    std::string problems;
    for (const std::string& name : platformsNamed(messages, "find")) {
        std::string problem = "das Qt-Plattformmodul \"" + name + "\" ist nicht installiert";
        if (const std::string package = packageOfPlatform(name); !package.empty())
            problem += ", es kommt mit dem Paket " + package;
        append(problems, problem);
    }
    const std::vector<std::string> unstarted = platformsNamed(messages, "load");
    if (unstarted.empty() && !problems.empty())
        return "Die grafische Oberfläche kann nicht geladen werden (" + problems + ").";
    for (const std::string& name : unstarted)
        append(problems, startProblem(name, environment));
    if (problems.empty())
        problems = "Qt findet keine Plattform, auf der es starten kann";
    return "Keine grafische Anzeige erreichbar (" + problems +
           "). Das Programm braucht einen Desktop; ohne Bildschirm startet es zum Beispiel mit "
           "xvfb-run.";
}

DisplayCheck::DisplayCheck()
{
    Watch& w = watch();
    const std::lock_guard lock(w.mutex);
    w.watching = true;
    w.held.clear();
    w.previous = qInstallMessageHandler(watchStart);
}

DisplayCheck::~DisplayCheck()
{
    passed();
}

void DisplayCheck::passed()
{
    Watch& w = watch();
    std::vector<Watch::Held> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(w.mutex);
        if (!w.watching)
            return;
        w.watching = false;
        held.swap(w.held);
        previous = w.previous;
        qInstallMessageHandler(previous);
    }
    for (const Watch::Held& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        handOn(previous, message.type, context, message.text);
    }
}
