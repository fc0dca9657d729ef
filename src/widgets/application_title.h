#pragma once

#include <QString>

// The application's title for a program file: its name without the
// directory, cut at the first period, with every character after the first
// in lower case ("/opt/SuchBaum.exe" gives "Suchbaum").
QString applicationTitleFor(const QString& programFile);

// The title of the running program, from its program file. It is the caption
// of every message box.
QString applicationTitle();
