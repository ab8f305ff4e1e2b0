/*
 * Builds the Output page and keeps its project directory edit in one form. SetProjectDirectory
 * writes the folder with native separators and a trailing separator, and ProjectDirectory reads
 * back only the text up to the last separator, so anything typed after it is dropped. Button2Click
 * links the two through the folder chooser of UserInteraction, which starts at the current
 * directory. The SafeMode box is built only off the Tile panel, and SafeMode reports nullopt when
 * it is absent.
 */
#include "panels/ui/OutputPage.h"

#include "common/ui/Captions.h"
#include "common/ui/UserInteraction.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qx::ui {

OutputPage::OutputPage(UserInteraction& interaction, TPanelKind panel, QWidget* parent)
    : QWidget(parent), interaction_(interaction)
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setAccessibleName(QStringLiteral("Project summary"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Eprjdir = new QLineEdit(this);
    Eprjdir->setAccessibleName(QStringLiteral("Project directory"));
    Button2 = CaptionButton(QStringLiteral("Browse Directory"), this);
    // The Tile panel's button names its own output, so the caption depends on the panel kind.
    sboutput = CaptionButton(panel == TPanelKind::Tile ? QStringLiteral("Create Mosaic")
                                                       : QStringLiteral("Create Photo Mosaic"),
                             this);
    sboutput->setMinimumHeight(48);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Memo1, 0, 0, 1, 2);
    grid->addWidget(CaptionLabel(QStringLiteral("Project directory"), this), 1, 0, 1, 2);
    grid->addWidget(Eprjdir, 2, 0);
    grid->addWidget(Button2, 2, 1);
    // On the Tile panel cbsafe stays null; SafeMode relies on that null to return nullopt.
    if (panel != TPanelKind::Tile) {
        cbsafe = CaptionCheckBox(QStringLiteral("SafeMode Rendering"), false, this);
        grid->addWidget(cbsafe, 3, 0, 1, 2);
        // The box above the button comes before it on the Tab key.
        setTabOrder(cbsafe, sboutput);
    }
    grid->addWidget(sboutput, 4, 0, 1, 2);
    // Row 0 takes all spare height, so the summary grows with the window while the rows below keep
    // their size.
    grid->setRowStretch(0, 1);
    connect(Button2, &QPushButton::clicked, this, &OutputPage::Button2Click);
}

void OutputPage::ShowSummary(const std::vector<std::string>& lines)
{
    Memo1->clear();
    for (const std::string& line : lines)
        Memo1->appendPlainText(QString::fromStdString(line));
}

std::filesystem::path OutputPage::ProjectDirectory() const
{
    // Separators are turned into '/' first so one lastIndexOf works on every platform:
    // "C:\work\proj\" becomes "C:/work/proj/" and is kept whole with its trailing slash, while
    // "proj" alone has no slash and gives an empty path.
    const QString text = QDir::fromNativeSeparators(Eprjdir->text());
    const int last = text.lastIndexOf(QLatin1Char('/'));
    if (last < 0)
        return {};
    return std::filesystem::path(text.left(last + 1).toStdString());
}

void OutputPage::SetProjectDirectory(const std::filesystem::path& folder)
{
    QString text = QDir::toNativeSeparators(QString::fromStdString(folder.string()));
    // The trailing separator matters: ProjectDirectory cuts at the last separator, so without it
    // "C:\work\proj" would read back as "C:\work\".
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    Eprjdir->setText(text);
}

void OutputPage::Button2Click()
{
    const QString chosen = interaction_.ChooseFolder(this, QString::fromStdString(ProjectDirectory().string()));
    // An empty result means the chooser was cancelled, and the edit keeps its text.
    if (!chosen.isEmpty())
        SetProjectDirectory(chosen.toStdString());
}

std::optional<bool> OutputPage::SafeMode() const
{
    if (cbsafe == nullptr)
        return std::nullopt;
    return cbsafe->isChecked();
}

} // namespace qx::ui
