#pragma once

class QApplication;

// Gives the application the same look on every machine: the Fusion style with
// its own palette, whatever desktop theme is installed.
void applyApplicationStyle(QApplication& application);
