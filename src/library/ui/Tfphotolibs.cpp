/*
 * Builds the Photo Libraries dialog: the library table, the row of buttons, the list of left-out
 * photos, the new-library form and the job row with its progress bar and Stop button. The
 * constructor creates all widgets through the Make helpers first and wires signals afterwards, so
 * every widget pointer is set before a connect or SetIdle uses it. RefreshTable rebuilds the table
 * from session_.PhotoLibs and restores the highlighted row by its name. SetIdle switches the
 * controls between the idle state and a running job, and the destructor waits for any job to end.
 */
#include "library/ui/Tfphotolibs.h"

#include "library/LibraryConfig.h"
#include "library/LibraryTable.h"
#include "render/ui/GuiReporter.h"
#include "session/Session.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

// Each button has autoDefault turned off, so pressing Enter does not press whichever button has
// focus. The name field's returnPressed clicks Make explicitly instead.
QPushButton* Button(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Clearing ItemIsEditable keeps the table read-only, so the name in column 0 stays exactly
    // what RefreshTable wrote there.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Library names and folders are 8-bit, shown as the file system would.
QString Text(const std::string& text)
{
    // decodeName uses the local file-name encoding, which is the reverse of the encodeName that
    // LocalText uses when a name goes back to the library code.
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

Tfphotolibs::Tfphotolibs(Session& session, UserInteraction& interaction, QWidget* parent)
    : QDialog(parent), session_(session), interaction_(interaction), reporter_(std::make_unique<GuiReporter>(session))
{
    setObjectName(QStringLiteral("Tfphotolibs"));
    setWindowTitle(QStringLiteral("Photo Libraries"));
    setAccessibleName(windowTitle());
    // Column 3, the folder, stretches to fill the width and is elided on the left, so the end of a
    // long path stays visible.
    LibraryTable = new QTableWidget(0, 4, this);
    LibraryTable->setObjectName(QStringLiteral("LibraryTable"));
    LibraryTable->setAccessibleName(QStringLiteral("Photo libraries"));
    LibraryTable->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Photos"), QStringLiteral("Kind"), QStringLiteral("Folder")});
    LibraryTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    LibraryTable->setSelectionMode(QAbstractItemView::SingleSelection);
    LibraryTable->verticalHeader()->hide();
    LibraryTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    LibraryTable->setTextElideMode(Qt::ElideLeft);
    LibraryTable->setWordWrap(false);
    AddFolderButton = Button(this, "AddFolderButton", QStringLiteral("Add Folder..."));
    UpdateButton = Button(this, "UpdateButton", QStringLiteral("Update"));
    UpdateButton->setToolTip(QStringLiteral("Reads the photos of the library that are new or changed since it was "
                                            "last indexed, and forgets those that no longer exist."));
    RemoveButton = Button(this, "RemoveButton", QStringLiteral("Remove"));
    CloseButton = Button(this, "CloseButton", QStringLiteral("Close"));
    Outcome = new QLabel(this);
    Outcome->setObjectName(QStringLiteral("Outcome"));
    Outcome->setWordWrap(true);
    Outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddFolderButton);
    buttons->addWidget(UpdateButton);
    buttons->addWidget(RemoveButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LibraryTable, 2);
    layout->addLayout(buttons);
    layout->addWidget(MakeLeftOutBox(), 1);
    layout->addWidget(MakeNewLibraryBox());
    layout->addWidget(MakeJobRow());
    layout->addWidget(Outcome);
    resize(760, 600);

    // These connects follow the layout calls because MakeButton, StopButton and Progress are
    // created inside MakeNewLibraryBox and MakeJobRow, and are null until those run.
    connect(MakeButton, &QPushButton::clicked, this, &Tfphotolibs::MakeButtonClick);
    connect(AddFolderButton, &QPushButton::clicked, this, &Tfphotolibs::AddFolderButtonClick);
    connect(UpdateButton, &QPushButton::clicked, this, &Tfphotolibs::UpdateButtonClick);
    // Highlighting a different row reloads the left-out list for that library.
    connect(LibraryTable, &QTableWidget::itemSelectionChanged, this, [this] { ShowLeftOutOfLibrary(); });
    connect(RemoveButton, &QPushButton::clicked, this, &Tfphotolibs::RemoveButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &Tfphotolibs::StopButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // The reporter handed to each job drives the progress bar and the job label through these
    // signals.
    connect(reporter_.get(), &GuiReporter::Progress, Progress, &QProgressBar::setValue);
    connect(reporter_.get(), &GuiReporter::JobLabel, this, &Tfphotolibs::ShowJobLabel);
    // SetIdle touches every button and field created above, so it must come after all of them
    // exist.
    SetIdle(true);
    RefreshTable();
}

Tfphotolibs::~Tfphotolibs()
{
    // A job that is still running is asked to stop and then joined. Destroying a joinable
    // std::thread would call std::terminate, and the worker would otherwise outlive the widgets it
    // reports to.
    StopAndWait();
}

QWidget* Tfphotolibs::MakeNewLibraryBox()
{
    auto* box = new QGroupBox(QStringLiteral("New Library"), this);
    box->setAccessibleName(box->title());
    NewName = new QLineEdit(box);
    NewName->setObjectName(QStringLiteral("NewName"));
    NewName->setAccessibleName(QStringLiteral("Name"));
    // click does nothing while MakeButton is disabled, so Enter cannot start a build while the
    // name is refused or a job is running.
    connect(NewName, &QLineEdit::returnPressed, this, [this] { MakeButton->click(); });
    // Each edit re-checks the typed name against the existing libraries.
    connect(NewName, &QLineEdit::textChanged, this, &Tfphotolibs::CheckNewName);
    NameProblem = new QLabel(box);
    NameProblem->setObjectName(QStringLiteral("NameProblem"));
    NameProblem->setWordWrap(true);
    NameProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    // The label stays hidden until CheckNewName finds a problem with the name.
    NameProblem->hide();
    NewKind = new QComboBox(box);
    NewKind->setObjectName(QStringLiteral("NewKind"));
    NewKind->setAccessibleName(QStringLiteral("Kind"));
    // The kind ids are stored as item data: OpenFor selects an item with findData, and
    // MakeButtonClick reads currentData.
    NewKind->addItem(QStringLiteral("Photos"), PhotoLibraryKind);
    NewKind->addItem(QStringLiteral("Tiles"), TileLibraryKind);
    MakeButton = Button(box, "MakeButton", QStringLiteral("Make from Folder..."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), NewName);
    form->addRow(QString(), NameProblem);
    form->addRow(QStringLiteral("&Kind:"), NewKind);
    auto* row = new QHBoxLayout(box);
    row->addLayout(form, 1);
    row->addWidget(MakeButton, 0, Qt::AlignBottom);
    return box;
}

QWidget* Tfphotolibs::MakeJobRow()
{
    auto* row = new QWidget(this);
    JobLabel = new QLabel(row);
    JobLabel->setObjectName(QStringLiteral("JobLabel"));
    Progress = new QProgressBar(row);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setAccessibleName(QStringLiteral("Progress"));
    // The bar runs from 0 to 100, and StartJob resets it to 0 for each new job.
    Progress->setRange(0, 100);
    StopButton = Button(row, "StopButton", QStringLiteral("Stop"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(JobLabel, 1);
    layout->addWidget(Progress, 1);
    layout->addWidget(StopButton);
    return row;
}

QWidget* Tfphotolibs::MakeLeftOutBox()
{
    auto* box = new QWidget(this);
    LeftOutHeading = new QLabel(QStringLiteral("Left out of projects:"), box);
    LeftOutHeading->setObjectName(QStringLiteral("LeftOutHeading"));
    LeftOutHeading->setWordWrap(true);
    LeftOutList = new QListWidget(box);
    LeftOutList->setObjectName(QStringLiteral("LeftOutList"));
    LeftOutList->setAccessibleName(QStringLiteral("Photos left out"));
    LeftOutList->setWordWrap(true);
    // The buddy ties the heading to the list for keyboard navigation and accessibility.
    LeftOutHeading->setBuddy(LeftOutList);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(LeftOutHeading);
    column->addWidget(LeftOutList, 1);
    return box;
}

void Tfphotolibs::OpenFor(int kind)
{
    // During a job the kind choice is left alone. Any kind other than TileLibraryKind selects
    // Photos.
    if (!JobRunning())
        NewKind->setCurrentIndex(NewKind->findData(kind == TileLibraryKind ? TileLibraryKind : PhotoLibraryKind));
    RefreshTable();
    show();
    raise();
    activateWindow();
}

void Tfphotolibs::RefreshTable()
{
    const std::vector<TLibraryEntry> entries = DescribeLibraries(session_.PhotoLibs, -1);
    // The highlighted name is read before the rows are rebuilt, because setRowCount and setItem
    // replace the items it is stored in.
    const QString selected = LibraryTable->currentRow() >= 0 && LibraryTable->item(LibraryTable->currentRow(), 0)
                                 ? LibraryTable->item(LibraryTable->currentRow(), 0)->text()
                                 : QString();
    LibraryTable->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < static_cast<int>(entries.size()); ++r) {
        const TLibraryEntry& entry = entries[static_cast<std::size_t>(r)];
        LibraryTable->setItem(r, 0, Cell(Text(entry.Name)));
        LibraryTable->setItem(r, 1, Cell(QString::fromStdString(PhotoCountCell(entry))));
        LibraryTable->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LibraryTable->setItem(r, 2, Cell(QString::fromLatin1(LibraryKindName(entry.Kind))));
        LibraryTable->setItem(r, 3, Cell(Text(entry.Folder.string())));
        LibraryTable->item(r, 3)->setToolTip(LibraryTable->item(r, 3)->text());
    }
    // Clearing the current item first means that a library which has gone leaves no row
    // highlighted, rather than whichever row took its place.
    LibraryTable->setCurrentItem(nullptr);
    SelectLibrary(selected);
    LibraryTable->resizeColumnsToContents();
    // resizeColumnsToContents fixes every column's width, so the folder column is set to stretch
    // again afterwards.
    LibraryTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

void Tfphotolibs::ShowJobLabel(bool shown, const QString& text)
{
    // When shown is false the label is cleared. The accessible name follows the text, so screen
    // readers announce the current job.
    JobLabel->setText(shown ? text : QString());
    JobLabel->setAccessibleName(JobLabel->text());
}

void Tfphotolibs::ShowOutcome(const QString& text)
{
    Outcome->setText(text);
    Outcome->setAccessibleName(text);
}

// While a job runs only Stop acts; closing the window stops the job first.
void Tfphotolibs::SetIdle(bool idle)
{
    // All the controls that start or shape a job are enabled or disabled together.
    for (QWidget* control : std::initializer_list<QWidget*>{MakeButton, AddFolderButton, UpdateButton,
                                                            RemoveButton, NewName, NewKind})
        control->setEnabled(idle);
    // CheckNewName runs after the loop, so a refused name disables MakeButton again.
    if (idle)
        CheckNewName();
    StopButton->setEnabled(!idle);
    // The progress bar is visible only during a job, and the job label is cleared on going idle.
    Progress->setVisible(!idle);
    if (idle)
        ShowJobLabel(false, {});
}

} // namespace qx::ui
