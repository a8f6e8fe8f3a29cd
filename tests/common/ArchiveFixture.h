#pragma once

// A record of the fixture flight as a sent report leaves it. Needs no widgets. Header-only test
// support.

#include "SheetFixture.h"
#include "archive/SheetRecord.h"

namespace volantix::test {

inline SheetRecord fixtureRecord() {
    LoadSheet sheet = fixtureSheet();
    sheet.recalculate();
    SheetRecord record;
    record.station = QStringLiteral("Ketchikan");
    record.action = SheetAction::Sent;
    record.sheet = fixtureInput(sheet);
    record.mailTo = QStringLiteral("ames@example.org,bell@example.org");
    record.mailBcc = QStringLiteral("records@example.org");
    record.mailSubject = QStringLiteral("Dispatcher Alert");
    record.mailBody = QStringLiteral("<pre>Baggage Report\r\n12/13/26\r\n<br>Flight #: VX 101  "
                                     "&lt;b&gt; \u00e5\r\n</pre>");
    return record;
}

} // namespace volantix::test
