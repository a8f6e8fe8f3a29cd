#pragma once

#include "common/Status.h"
#include "loadsheet/SheetDocument.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>

class QPainter;
class QPrinter;

namespace volantix {

// Draws the mass-and-balance document on one page. The painter's unit is the point (1/72 inch)
// and `area` is the printable part of the page in those units. Everything is drawn from the
// document's text; colour only repeats what the words already say, so a black-and-white print
// loses nothing.
void drawSheetDocument(QPainter& painter, const QRectF& area, const SheetDocument& document);

// The sheet's page: A4 or Letter, upright, half an inch of margin all round.
QPageLayout sheetPageLayout(bool letterPaper);

// The document as the bytes of a one-page PDF on A4 or Letter paper.
Result<QByteArray> sheetPdfBytes(const SheetDocument& document, bool letterPaper);

// Writes the document as a one-page PDF at `path`, on A4 or Letter paper. The file is written
// beside the target under another name and renamed at the end: when writing fails, the message
// names the path and the reason, and no part of a file is left at `path`.
Status writeSheetPdf(const SheetDocument& document, const QString& path, bool letterPaper);

// The page as a picture, margins included, for showing on screen.
QImage sheetPageImage(const SheetDocument& document, bool letterPaper, double dotsPerInch);

// Sets the printer up for the document before the print dialog: the sheet's page, its name.
void prepareSheetPrinter(QPrinter& printer, const SheetDocument& document, bool letterPaper);

// Prints the document on a printer the print dialog has set up.
Status printSheet(const SheetDocument& document, QPrinter& printer);

} // namespace volantix
