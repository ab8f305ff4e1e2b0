/*
 * Gives a QTextDocument parsed from Markdown the manual's look. It sets the default body font,
 * then walks every block once. Blocks with a heading level are styled as headings and code-fence
 * blocks as code. The formats are merged, so properties the Markdown parser set stay in place. A
 * final recursive walk over the frames restyles every table, however deeply it is nested.
 */
#include "ManualStyle.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <array>

namespace {

// Point sizes of heading levels 1..3; deeper levels take the last one.
constexpr std::array<double, 3> kHeadingSizes{20.0, 14.5, 12.0};
constexpr double kBodySize = 10.5;
constexpr double kCodeSize = 9.0;
const QColor kHeadingColour(0x1f, 0x3a, 0x5f);
const QColor kCodeBackground(0xf0, 0xf2, 0xf5);
const QColor kRuleColour(0xb0, 0xb8, 0xc4);

void StyleHeading(QTextCursor& cursor, int level)
{
    QTextCharFormat text;
    text.setFontWeight(QFont::Bold);
    // The level is capped at 3 and turned into an index from zero: level 1 gets 20 pt and level 5
    // gets index 2, 12 pt. The caller passes only levels above 0, so the index is never negative.
    text.setFontPointSize(kHeadingSizes[static_cast<std::size_t>(std::min(level, 3) - 1)]);
    text.setForeground(kHeadingColour);
    cursor.mergeCharFormat(text);
    QTextBlockFormat block;
    block.setTopMargin(level == 1 ? 18 : 12);
    block.setBottomMargin(6);
    // Each level-1 heading opens a new page, except one at position 0, which would otherwise leave
    // the first page blank.
    if (level == 1 && cursor.block().position() > 0)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.mergeBlockFormat(block);
}

void StyleCode(QTextCursor& cursor)
{
    QTextCharFormat text;
    // When DejaVu Sans Mono is not installed, the generic monospace family is the fallback.
    text.setFontFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    text.setFontFixedPitch(true);
    text.setFontPointSize(kCodeSize);
    cursor.mergeCharFormat(text);
    QTextBlockFormat block;
    block.setBackground(kCodeBackground);
    block.setLeftMargin(12);
    cursor.mergeBlockFormat(block);
}

// Thin single rules and some air in the cells instead of the default
// double frame.
void StyleTables(QTextFrame& frame)
{
    for (QTextFrame* child : frame.childFrames()) {
        // Frames that are not tables keep their format but are still searched, through the
        // recursion below, for nested tables.
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(kRuleColour);
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setTopMargin(4);
            format.setBottomMargin(6);
            table->setFormat(format);
        }
        StyleTables(*child);
    }
}

} // namespace

void ApplyManualStyle(QTextDocument& document)
{
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(kBodySize);
    document.setDefaultFont(body);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Block formats go to the cursor's block; the character formats to
        // the text selected up to the block's end (a BlockUnderCursor
        // selection would reach into the block before).
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // The heading test comes first, so a block marked both as heading and as code is styled as
        // a heading.
        const int level = block.blockFormat().headingLevel();
        if (level > 0)
            StyleHeading(cursor, level);
        else if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence))
            StyleCode(cursor);
    }
    // Tables are styled after the block loop, because the loop only changes block and character
    // formats and never reaches the table frames.
    StyleTables(*document.rootFrame());
}
