// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/line_field_testing.h"

#include "widgets/line_field/line_field.h"
#include "widgets/line_field/text_buffer.h"

void LineFieldTesting::setAllocationCheck(AllocationCheck check)
{
    TextBuffer::allocationCheck_ = check;
}

void LineFieldTesting::setAccessibilityObserver(AccessibilityObserver observer)
{
    LineField::accessibilityObserver_ = observer;
}
