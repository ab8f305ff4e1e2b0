#pragma once

class QTextDocument;

// Gives a document read from Markdown the manual's look: body and code
// fonts, heading sizes and colour, and room around headings and code.
void ApplyManualStyle(QTextDocument& document);
