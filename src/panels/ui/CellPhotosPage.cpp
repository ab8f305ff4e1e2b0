/*
 * Builds the cell photo page that the Beginner, Advanced and Tile panels share, and answers
 * questions about what is chosen on it. The constructor makes a tab widget with a library sheet (a
 * checkable library list, a photo table and counts) and an own-photo sheet (a file list and its
 * buttons), then the bold selected count and the preview box. Panel-specific texts come from
 * CellPhotosCaptionsOf. Rows of liblist pair by index with liblisthide_, and each own photo keeps
 * its path in its item's UserRole data.
 */
#include "panels/ui/CellPhotosPage.h"

#include "common/ui/UserInteraction.h"
#include "library/PhotoLibrary.h"
#include "panels/ui/CellPhotosCaptions.h"
#include "panels/ui/CheckListAccessible.h"
#include "panels/ui/PhotoListModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

// The label starts empty and carries only an accessible description; its text is set later, as
// ShowStartingCaptions does for the count labels.
QLabel* CountLabel(QWidget* parent, const char* objectName, const char* description)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAccessibleDescription(QString::fromUtf8(description));
    return label;
}

// An expanding width makes the stacked buttons in one column equally wide; callers may reset the
// policy, as is done for PhotoLibrariesButton.
QAbstractButton* ListButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QCheckBox* CheckBox(QWidget* parent, const char* objectName, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(box->text());
    return box;
}

// A fixed-size picture that keeps its place while hidden, so showing and
// hiding the colour information does not move the controls around it.
QLabel* Picture(QWidget* parent, const char* objectName, const char* accessibleName, QSize size, bool scaled)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(objectName));
    picture->setAccessibleName(QString::fromUtf8(accessibleName));
    picture->setFixedSize(size);
    picture->setAlignment(Qt::AlignCenter);
    picture->setScaledContents(scaled);
    QSizePolicy policy = picture->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    picture->setSizePolicy(policy);
    return picture;
}

} // namespace

// Uses the Qt file dialog filter form, with entries split by ";;" and a first entry that matches
// every listed extension.
QString PanelPictureFilter()
{
    return QStringLiteral("All (*.dib *.jpg *.jpeg *.bmp *.png *.webp *.tif *.tiff *.heic *.heif);;"
                          "Device Independent Bitmap (*.dib);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                          "Bitmaps (*.bmp);;PNG Image File (*.png);;WebP Image File (*.webp);;"
                          "TIFF Image File (*.tif *.tiff);;HEIF Image File (*.heic *.heif)");
}

CellPhotosPage::CellPhotosPage(Session& session, UserInteraction& interaction, TPanelKind panel, QWidget* parent)
    : QWidget(parent), session_(session), interaction_(interaction), panel_(panel)
{
    const TCellPhotosCaptions& captions = CellPhotosCaptionsOf(panel);
    setAccessibleName(QString::fromUtf8(captions.Page));
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setAccessibleName(QString::fromUtf8(captions.Page));
    PageControl2->addTab(MakeLibraryPage(), QString::fromUtf8(captions.LibraryPage));
    PageControl2->addTab(MakeOwnPhotoPage(), QString::fromUtf8(captions.OwnPhotoPage));
    // The selected count sits under the tabs, so it stays in view whichever sheet is open.
    lballphoto = CountLabel(this, "lballphoto", captions.SelectedCountName);
    QFont bold = lballphoto->font();
    bold.setBold(true);
    lballphoto->setFont(bold);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(PageControl2, 1);
    page->addWidget(lballphoto);
    page->addWidget(MakePreview());
    // Runs last, once every widget exists: the starting captions write to labels on both sheets
    // and to lballphoto, and the library list is filled after them.
    ShowStartingCaptions();
    FillLibraryList();
}

QWidget* CellPhotosPage::MakeLibraryPage()
{
    const TCellPhotosCaptions& captions = CellPhotosCaptionsOf(panel_);
    auto* sheet = new QWidget(this);
    liblist = new QListWidget(sheet);
    MakeCheckListAccessible(liblist);
    liblist->setObjectName(QStringLiteral("liblist"));
    liblist->setAccessibleName(QString::fromUtf8(captions.LibraryPage));
    // The page, not the table, is the model's Qt parent.
    photoRows_ = new PhotoListModel(this);
    Photolist = new QTableView(sheet);
    Photolist->setModel(photoRows_);
    Photolist->setObjectName(QStringLiteral("Photolist"));
    Photolist->setAccessibleName(QStringLiteral("Photos in the highlighted library"));
    // Rows can be read and picked one at a time but never edited in place.
    Photolist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Photolist->setSelectionBehavior(QAbstractItemView::SelectRows);
    Photolist->setSelectionMode(QAbstractItemView::SingleSelection);
    Photolist->verticalHeader()->hide();
    // Each row is one line of text plus 4 pixels tall.
    Photolist->verticalHeader()->setDefaultSectionSize(Photolist->fontMetrics().height() + 4);
    // Full paths are long: the name column takes the room left by the size
    // and type and keeps the end of the path, the file's own name, in view.
    Photolist->setTextElideMode(Qt::ElideLeft);
    Photolist->setWordWrap(false);
    Photolist->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Measured once, not per row: a library may list thousands of photos.
    const QFontMetrics metrics = Photolist->fontMetrics();
    // The size column fits a five-digit KB figure and the type column fits its header, each with
    // padding.
    Photolist->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("99999 KB")) + 12);
    Photolist->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Type")) + 24);
    PhotoLibrariesButton = ListButton(sheet, "PhotoLibrariesButton", QStringLiteral("Photo Libraries..."));
    // The library button keeps its natural size instead of the expanding width that ListButton
    // gives.
    PhotoLibrariesButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Word wrap lets the long hint fit the width of the library column.
    lbnolibs = new QLabel(QString::fromUtf8(captions.NoLibraryHint), sheet);
    lbnolibs->setObjectName(QStringLiteral("lbnolibs"));
    lbnolibs->setAccessibleName(lbnolibs->text());
    lbnolibs->setWordWrap(true);
    lblibitemcountTotal = CountLabel(sheet, "lblibitemcountTotal", captions.LibraryCountName);
    lblibitemcount1 = CountLabel(sheet, "lblibitemcount1", captions.HighlightedCountName);

    auto* libraryColumn = new QVBoxLayout;
    libraryColumn->addWidget(liblist, 1);
    libraryColumn->addWidget(lbnolibs);
    libraryColumn->addWidget(PhotoLibrariesButton);
    auto* lists = new QHBoxLayout;
    lists->addLayout(libraryColumn, 2);
    lists->addWidget(Photolist, 3);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(lists, 1);
    layout->addWidget(lblibitemcountTotal);
    layout->addWidget(lblibitemcount1);

    // A click on a library row runs liblistClick; changes to a check mark go to Recount below.
    connect(liblist, &QListWidget::itemClicked, this, &CellPhotosPage::liblistClick);
    // A check mark set from the keyboard is no click, but it changes the count too.
    connect(liblist, &QListWidget::itemChanged, this, &CellPhotosPage::Recount);
    connect(Photolist, &QTableView::clicked, this, &CellPhotosPage::PhotolistClick);
    // The arrow keys move through the photos as clicks do.
    connect(Photolist->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CellPhotosPage::PhotolistClick);
    connect(PhotoLibrariesButton, &QAbstractButton::clicked, this, &CellPhotosPage::PhotoLibrariesButtonClick);
    return sheet;
}

QWidget* CellPhotosPage::MakeOwnPhotoPage()
{
    const TCellPhotosCaptions& captions = CellPhotosCaptionsOf(panel_);
    auto* sheet = new QWidget(this);
    myphotolist = new QListWidget(sheet);
    myphotolist->setObjectName(QStringLiteral("myphotolist"));
    myphotolist->setAccessibleName(QString::fromUtf8(captions.OwnPhotoPage));
    myphotolist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    myphotolist->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Full paths are shown uncut, and a horizontal scroll bar appears when one is wider than the
    // list.
    myphotolist->setTextElideMode(Qt::ElideNone);
    lbmyphotoct = CountLabel(sheet, "lbmyphotoct", captions.OwnCountName);
    // Of these buttons, only this one's object name differs by panel, and it is taken from the
    // captions.
    AddFilesButton = ListButton(sheet, captions.AddFilesObjectName, QStringLiteral("Add Files"));
    SpeedButton1 = ListButton(sheet, "SpeedButton1", QStringLiteral("Add Folder"));
    SpeedButton2 = ListButton(sheet, "SpeedButton2", QStringLiteral("Delete Selected"));
    SpeedButton3 = ListButton(sheet, "SpeedButton3", QStringLiteral("Clear All"));
    SpeedButton4 = ListButton(sheet, "SpeedButton4", QStringLiteral("Save FileList"));
    SpeedButton5 = ListButton(sheet, "SpeedButton5", QString::fromUtf8(captions.LoadList));

    auto* buttons = new QVBoxLayout;
    for (QAbstractButton* button : {AddFilesButton, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(myphotolist, 1);
    // The buttons stand in a column to the right of the list, and the stretch pushes them to the
    // top.
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row, 1);
    layout->addWidget(lbmyphotoct);

    // On the Tile panel, neither clicks nor row moves in the own list reach myphotolistClick.
    if (panel_ != TPanelKind::Tile) {
        connect(myphotolist, &QListWidget::itemClicked, this, &CellPhotosPage::myphotolistClick);
        connect(myphotolist, &QListWidget::currentRowChanged, this, &CellPhotosPage::myphotolistClick);
    }
    connect(AddFilesButton, &QAbstractButton::clicked, this, &CellPhotosPage::AddFilesClick);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &CellPhotosPage::SpeedButton1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &CellPhotosPage::SpeedButton2Click);
    connect(SpeedButton3, &QAbstractButton::clicked, this, &CellPhotosPage::SpeedButton3Click);
    connect(SpeedButton4, &QAbstractButton::clicked, this, &CellPhotosPage::SpeedButton4Click);
    connect(SpeedButton5, &QAbstractButton::clicked, this, &CellPhotosPage::SpeedButton5Click);
    return sheet;
}

// The photo with its name, size and aspect beside it, and under it the
// colour information that "Read More Color Data" asks for.
QWidget* CellPhotosPage::MakePreview()
{
    auto* box = new QGroupBox(QStringLiteral("Photo Preview"), this);
    box->setAccessibleName(box->title());
    // The main preview is 128 x 96 and unscaled; the four colour pictures below it are 48 x 48 and
    // scaled to fit.
    cellpicov = Picture(box, "cellpicov", "Photo Preview", QSize(128, 96), false);
    limgname = CountLabel(box, "limgname", "Photo name");
    limgsize = CountLabel(box, "limgsize", "Photo size");
    limgaspect = CountLabel(box, "limgaspect", "Photo aspect ratio");
    cbmonocells = CheckBox(box, "cbmonocells", "Monochrome (Gray Scale )");
    cbmorecolor = CheckBox(box, "cbmorecolor", "Read More Color Data");
    cellpiclevel = Picture(box, "cellpiclevel", "Colour levels", QSize(128, 48), false);
    cinfo1 = Picture(box, "cinfo1", "Colour at level 1", QSize(48, 48), true);
    cinfo4 = Picture(box, "cinfo4", "Colour at level 4", QSize(48, 48), true);
    cinfo16 = Picture(box, "cinfo16", "Colour at level 16", QSize(48, 48), true);
    cinfo64 = Picture(box, "cinfo64", "Colour at level 64", QSize(48, 48), true);
    limgname->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A minimum width of 1 lets a long name be cut off instead of widening the preview box.
    limgname->setMinimumWidth(1);
    // The colour pictures start hidden, but Picture's size policy keeps their room.
    SetColourInfoVisible(false);

    auto* texts = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{limgname, limgsize, limgaspect, cbmonocells, cbmorecolor})
        texts->addWidget(widget);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(cellpicov);
    top->addLayout(texts, 1);
    auto* colours = new QHBoxLayout;
    for (QLabel* picture : {cellpiclevel, cinfo1, cinfo4, cinfo16, cinfo64})
        colours->addWidget(picture);
    colours->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(top);
    layout->addLayout(colours);

    // A check box's clicked signal fires for user clicks and click() calls but not for setChecked,
    // so setting the box from code sends no MonoCellsClicked.
    connect(cbmonocells, &QCheckBox::clicked, this, &CellPhotosPage::cbmonocellsClick);
    return box;
}

void CellPhotosPage::ShowStartingCaptions()
{
    const TCellPhotosCaptions& captions = CellPhotosCaptionsOf(panel_);
    lblibitemcountTotal->setText(QString::fromUtf8(captions.LibraryCount));
    lblibitemcount1->setText(QString::fromUtf8(captions.HighlightedCount));
    lballphoto->setText(QString::fromUtf8(captions.SelectedCount));
    // Nothing is selected yet, so the count starts red.
    ColourSelectedCount(0);
    lbmyphotoct->setText(QString::fromUtf8(captions.OwnCount));
}

// Red while nothing is chosen, green once there is something to make a
// mosaic from; the number beside the colour says the same in words.
void CellPhotosPage::ColourSelectedCount(int count)
{
    // For example, a count of 0 gives red (255, 0, 0) and a count of 3 gives green (0, 128, 0);
    // negative counts also give red.
    QPalette palette = lballphoto->palette();
    palette.setColor(QPalette::WindowText, count <= 0 ? QColor(255, 0, 0) : QColor(0, 128, 0));
    lballphoto->setPalette(palette);
}

std::vector<fs::path> CellPhotosPage::CheckedLibraries() const
{
    std::vector<fs::path> checked;
    // Only fully checked rows count, and a partly checked row is skipped. Row i is read from
    // liblisthide_[i], so that vector must list the libraries in the order of liblist and be at
    // least as long.
    for (int i = 0; i < liblist->count(); ++i)
        if (liblist->item(i)->checkState() == Qt::Checked)
            checked.push_back(liblisthide_[static_cast<std::size_t>(i)]);
    return checked;
}

std::vector<std::string> CellPhotosPage::CheckedLibraryNames() const
{
    std::vector<std::string> names;
    // Pairs rows with liblisthide_ the same way as CheckedLibraries, but returns the
    // PhotoDisplayName of each path.
    for (int i = 0; i < liblist->count(); ++i)
        if (liblist->item(i)->checkState() == Qt::Checked)
            names.push_back(PhotoDisplayName(liblisthide_[static_cast<std::size_t>(i)]));
    return names;
}

std::vector<std::string> CellPhotosPage::OwnPhotos() const
{
    std::vector<std::string> photos;
    photos.reserve(static_cast<std::size_t>(myphotolist->count()));
    // Reads each row's UserRole data, not its shown text, in list order; a row without that data
    // gives an empty string.
    for (int i = 0; i < myphotolist->count(); ++i)
        photos.push_back(myphotolist->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    return photos;
}

bool CellPhotosPage::MonoCellPreview() const
{
    return cbmonocells->isChecked();
}

void CellPhotosPage::cbmonocellsClick()
{
    // Forwards the new check state, so listeners get the state as it is after the click.
    emit MonoCellsClicked(cbmonocells->isChecked());
}

void CellPhotosPage::ShowError(const std::string& sentence)
{
    // Shows the sentence in a message titled Error, with this page as its parent, through the
    // shared interaction object.
    interaction_.ShowMessage(this, QStringLiteral("Error"), QString::fromStdString(sentence));
}

} // namespace qx::ui
