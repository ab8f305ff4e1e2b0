/*
 * Builds the page the main window shows before a mosaic exists: a centred column with a large
 * title, a short explanation, New and Load buttons, a recent-projects list and a greyed drop hint.
 * The buttons and the list re-emit their clicks as the page's own signals, so the owner connects
 * to the page rather than to its children. ShowRecentProjects refills the list from folder paths.
 * Each item keeps its decoded full path in its Qt::UserRole data, and RecentChosen carries that
 * path. The constructor ends with an empty call, so the heading and list start hidden.
 */
#include "app/StartPage.h"

#include "common/ui/Captions.h"
#include "project/RecentProjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

constexpr int kColumnWidth = 600;

// Turns stored bytes back into text with the file-name encoding, the inverse of the
// QFile::encodeName used when the settings are loaded.
QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Start"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    QLabel* title = CaptionLabel(QStringLiteral("Make a photo mosaic"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    QLabel* how = CaptionLabel(QStringLiteral("Start a new mosaic from a picture and your photos, or open a project "
                                              "you made before."),
                               this);
    how->setWordWrap(true);
    NewButton = CaptionButton(QStringLiteral("New Mosaic Project..."), this);
    LoadButton = CaptionButton(QStringLiteral("Load a Project..."), this);
    for (QPushButton* button : {NewButton, LoadButton})
        button->setMinimumHeight(40);
    RecentHeading = CaptionLabel(QStringLiteral("Recent projects:"), this);
    RecentList = new QListWidget(this);
    RecentList->setAccessibleName(QStringLiteral("Recent projects"));
    RecentList->setMaximumHeight(220);
    QLabel* drop = CaptionLabel(QStringLiteral("You can also drop a picture on this window to start a new mosaic "
                                               "from it, or a project folder to open it."),
                                this);
    drop->setWordWrap(true);
    drop->setForegroundRole(QPalette::PlaceholderText);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewButton);
    buttons->addWidget(LoadButton);
    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(how);
    column->addSpacing(12);
    column->addLayout(buttons);
    column->addSpacing(12);
    column->addWidget(RecentHeading);
    column->addWidget(RecentList);
    column->addSpacing(12);
    column->addWidget(drop);
    auto* holder = new QWidget(this);
    holder->setLayout(column);
    // The column stops growing at kColumnWidth; the equal stretches on either side then take the
    // spare width, so the column stays centred on a wide window.
    holder->setMaximumWidth(kColumnWidth);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(holder, 4);
    row->addStretch(1);
    // One part of spare height above and two below place the column above the middle of the page
    // rather than at its centre.
    auto* centre = new QVBoxLayout(this);
    centre->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(2);

    connect(NewButton, &QPushButton::clicked, this, &StartPage::NewChosen);
    connect(LoadButton, &QPushButton::clicked, this, &StartPage::LoadChosen);
    // A click and an activation (Enter on the current item) both emit the full path kept in the
    // item's UserRole data, not the label the user sees.
    const auto chosen = [this](QListWidgetItem* item) { emit RecentChosen(item->data(Qt::UserRole).toString()); };
    connect(RecentList, &QListWidget::itemClicked, this, chosen);
    connect(RecentList, &QListWidget::itemActivated, this, chosen);
    ShowRecentProjects({});
}

void StartPage::ShowRecentProjects(const std::vector<std::string>& folders)
{
    RecentList->clear();
    for (const std::string& folder : folders) {
        const QString path = PathText(folder);
        // The parent folder, shown after the name: a folder /home/a/Mosaics/Beach reads "(in
        // /home/a/Mosaics)", with backslashes where those are the native separator.
        const QString where = QDir::toNativeSeparators(QFileInfo(path).path());
        auto* item =
            new QListWidgetItem(QStringLiteral("%1   (in %2)").arg(PathText(RecentProjectName(folder)), where));
        item->setData(Qt::UserRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
        RecentList->addItem(item);
    }
    // Heading and list hide together when there is nothing to list, which is the state the
    // constructor's empty call leaves.
    RecentHeading->setVisible(!folders.empty());
    RecentList->setVisible(!folders.empty());
}

} // namespace qx::ui
