// quiltix-manualpdf SOURCE.md OUTPUT.pdf
// Lays out the manual's Markdown source on A4 pages with Qt's text engine
// and writes it as a PDF, replacing OUTPUT only once it is complete.

#include "ManualStyle.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

int Fail(const QString& sentence)
{
    std::fprintf(stderr, "%s\n", qPrintable(sentence));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Text layout needs a GUI application but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return Fail(QStringLiteral("Usage: quiltix-manualpdf SOURCE.md OUTPUT.pdf"));

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("The manual source \"%1\" cannot be read.").arg(source.fileName()));
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    ApplyManualStyle(document);

    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("The manual \"%1\" cannot be written.").arg(output.fileName()));
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("Quiltix manual"));
        writer.setCreator(QStringLiteral("Quiltix"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                         QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!output.commit())
        return Fail(QStringLiteral("The manual \"%1\" cannot be written.").arg(output.fileName()));
    return 0;
}
