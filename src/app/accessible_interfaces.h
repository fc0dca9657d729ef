// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Has screen readers meet the program's own widgets through the program's own
// accessible interfaces: the window, the line fields and the paint box. Call
// it before the first widget is made; calling it again does nothing.
void installAccessibleInterfaces();
