/*
 * Adds to the common catalogue editor the choice of articles by category and family, the import of
 * codes from a text file and a photo of the selected article. The filters fill the available list
 * through OnCarica, from which the base's OnInserisci takes rows; the import bypasses that list
 * and appends straight to the catalogue. A selection change in either list reaches
 * SelezioneCambiata, which remembers the list, and AggiornaFoto then reads the photo's name from a
 * hidden column of it. The order of cells in InsertColumns, LeggiVoci, CelleDisponibile and
 * OnImporta must therefore agree.
 */
#include "manager/catalogues/CDlgCatalogoArticolo.h"

#include "controls/CDlgZoomFoto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "manager/catalogues/CFotoCatalogo.h"
#include "manager/catalogues/CatalogueRows.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/classification/ClassificationUi.h"
#include "warehouse/combos/CBeanComboFamiglia.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringDecoder>

IMPLEMENT_DYNAMIC(CDlgCatalogoArticolo, CDlgCatalogo)

namespace {
// The values go to the fields of SKind by position, so a text added or moved here must follow the
// order of the declaration. The base keeps a reference to this constant for the dialog's whole
// life.
const CDlgCatalogo::SKind kArticolo = {
    2,
    "VOCE_CATALOGO_ARTICOLO",
    "ID_ARTICOLO",
    "Selezionare prima un articolo dalla lista degli articoli",
    "Selezionare prima un articolo dal catalogo",
    "Selezionare almeno un articolo dal catalogo",
    "E' possibile spostare un solo articolo per volta",
    "È possibile spostare un solo articolo per volta",
    "ATTENZIONE!\n\nInserire la descrizione del catalogo!",
    {"Inserisci l'articolo selezionato nel catalogo", "Rimuovi l'articolo selezionato dal catalogo",
     "Sposta l'articolo selezionato sopra", "Sposta l'articolo selezionato sotto",
     "Sposta l'articolo selezionato nella posizione..."},
    "catalogo per articolo",
    "Articoli disponibili",
    "Articoli presenti nel catalogo",
};
// Caption of the first entry of both filters; its data is an empty string, which OnCarica takes as
// no condition.
const QString kTutti = QStringLiteral("* Tutti *");

// A line of the import file: UTF-8, or Latin-1 when it is no valid UTF-8.
QString DecodeLine(const QByteArray& bytes) {
    // A fresh decoder for each line, so an error in one line doesn't touch the next. A byte E8
    // followed by a line feed is no valid UTF-8: the whole line is then read again as Latin-1,
    // where E8 is "è".
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}
} // namespace

CDlgCatalogoArticolo::CDlgCatalogoArticolo(QWidget* parent, CDatabase* database)
    : CDlgCatalogo(kArticolo, IDD, parent, database), m_pFamiglia(std::make_unique<CBeanComboFamiglia>(database)) {
    // Read once for the dialog's life; OnSelchangeCategoria uses it to decide whether the families
    // follow the category.
    m_nAssociaCategoria =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/famiglia/associacategoria"));

    auto* filtri = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Categorie"), this));
    m_comboCategoria = new QComboBox(this);
    CDialogItem::SetID(m_comboCategoria, 10337);
    riga->addWidget(m_comboCategoria, 1);
    riga->addWidget(new QLabel(QStringLiteral("Famiglie"), this));
    m_comboFamiglia = new CExtComboBox(this);
    CDialogItem::SetID(m_comboFamiglia, 10515);
    riga->addWidget(m_comboFamiglia, 1);
    m_btnCarica = new QPushButton(QStringLiteral("Carica"), this);
    CDialogItem::SetID(m_btnCarica, 10358);
    m_btnCarica->setAutoDefault(false);
    riga->addWidget(m_btnCarica);
    sinistra->addLayout(riga);
    auto* import = new QHBoxLayout;
    import->addWidget(new QLabel(QStringLiteral("File"), this));
    m_editFile = new QLineEdit(this);
    CDialogItem::SetID(m_editFile, 10355);
    import->addWidget(m_editFile, 1);
    m_btnSfoglia = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnSfoglia, 10356);
    m_btnImporta = new QPushButton(QStringLiteral("Importa"), this);
    CDialogItem::SetID(m_btnImporta, 10357);
    for (QPushButton* b : {m_btnSfoglia, m_btnImporta}) {
        b->setAutoDefault(false);
        import->addWidget(b);
    }
    sinistra->addLayout(import);
    m_checkMostraFoto = new QCheckBox(QStringLiteral("Mostra foto"), this);
    CDialogItem::SetID(m_checkMostraFoto, 10351);
    m_checkMostraFoto->setChecked(true);
    sinistra->addWidget(m_checkMostraFoto);
    auto* zoom = new QHBoxLayout;
    m_sliderZoom = new QSlider(Qt::Horizontal, this);
    CDialogItem::SetID(m_sliderZoom, 10352);
    m_labelZoom = new QLabel(this);
    CDialogItem::SetID(m_labelZoom, 10353);
    zoom->addWidget(m_sliderZoom, 1);
    zoom->addWidget(m_labelZoom);
    sinistra->addLayout(zoom);
    filtri->addLayout(sinistra, 1);
    m_foto = new CFotoCatalogo(this);
    filtri->addWidget(m_foto);
    // Index 0 is the "Catalogo" box made by the base, so index 1 puts the filters below it and
    // pushes the lists and the OK row down.
    TopLayout()->insertLayout(1, filtri);

    m_foto->onClick = [this] { OnClickFoto(); };
    connect(m_btnCarica, &QPushButton::clicked, this, [this] { OnCarica(); });
    // The signal activated comes only from a choice by the user, so filling the combos and setting
    // their index in OnEventPreLoad runs no query.
    connect(m_comboCategoria, &QComboBox::activated, this, [this] { OnSelchangeCategoria(); });
    connect(m_comboFamiglia, &QComboBox::activated, this, [this] { OnSelchangeFamiglia(); });
    connect(m_btnSfoglia, &QPushButton::clicked, this, [this] { OnSfoglia(); });
    connect(m_btnImporta, &QPushButton::clicked, this, [this] { OnImporta(); });
    connect(m_checkMostraFoto, &QCheckBox::clicked, this, [this] { AggiornaFoto(); });
    connect(m_sliderZoom, &QSlider::valueChanged, this, [this] { AggiornaZoom(); });
    resize(1000, 620);
}

// Scarica runs while the combo still exists: Qt deletes the child widgets in the QWidget
// destructor, after this body and after m_pFamiglia is destroyed.
CDlgCatalogoArticolo::~CDlgCatalogoArticolo() {
    m_pFamiglia->Scarica();
    m_listUltima = nullptr;
}

// Prepares the zoom and the two filters, then lets the base do its part. The slider and its label
// stay off until AggiornaFoto first runs, at a selection or a click on "Mostra foto".
bool CDlgCatalogoArticolo::OnEventPreLoad() {
    m_sliderZoom->setRange(20, 60);
    m_sliderZoom->setTickInterval(5);
    m_sliderZoom->setTickPosition(QSlider::TicksBelow);
    m_sliderZoom->setValue(40);
    // The slider signals only a changed value; if it already stood at 40 the label would not be
    // written without this call.
    AggiornaZoom();
    m_sliderZoom->setEnabled(false);
    m_labelZoom->setEnabled(false);

    m_comboCategoria->clear();
    m_comboCategoria->addItem(kTutti, QString());
    try {
        // The query gives ID first, while the combo wants the description as text and the ID as
        // data, hence the swapped indexes. If the read fails, "* Tutti *" is still there to
        // choose.
        for (const QStringList& r : CatalogueRows::Read(
                 GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM CATEGORIA ORDER BY DESCRIZIONE, ID")))
            m_comboCategoria->addItem(r.value(1), r.value(0));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_comboCategoria->setCurrentIndex(0);
    // The exchange gives the combo to m_pFamiglia, so it comes before the calls that add the "*
    // Tutti *" entry, load the families and select one.
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboFamiglia, *m_pFamiglia); });
    m_pFamiglia->AggiungiElementoNull(true, kTutti, QString());
    m_pFamiglia->Carica();
    m_pFamiglia->Seleziona();
    // The base inserts the columns; the available list stays empty until "Carica".
    CDlgCatalogo::OnEventPreLoad();
    return true;
}

// The catalogue has the position in front, so its code, description and photo stand one column
// further right than in the available list.
void CDlgCatalogoArticolo::InsertColumns() {
    using C = CDorvoListColumnInfo;
    using S = CDorvoListWindowSupport;
    S::InsertColumn(*m_listDisponibili, 0, QStringLiteral("Cod. articolo"), 90, LVCFMT_LEFT, C::eText);
    S::InsertColumn(*m_listDisponibili, 1, QStringLiteral("Descr. articolo"), 200, LVCFMT_LEFT, C::eText);
    S::InsertColumn(*m_listDisponibili, 2, QStringLiteral("Foto"), 0, LVCFMT_LEFT, C::eText);
    S::InsertColumn(*m_listCatalogo, 0, QStringLiteral("N°"), 50, LVCFMT_RIGHT, C::eInteger);
    S::InsertColumn(*m_listCatalogo, 1, QStringLiteral("Cod. articolo"), 90, LVCFMT_LEFT, C::eText);
    S::InsertColumn(*m_listCatalogo, 2, QStringLiteral("Descr. articolo"), 200, LVCFMT_LEFT, C::eText);
    S::InsertColumn(*m_listCatalogo, 3, QStringLiteral("Foto"), 0, LVCFMT_LEFT, C::eText);
    // The photo's file name is data for AggiornaFoto, not for the user: the column is hidden and
    // can't be removed, but its cells stay readable.
    for (auto [list, column] : {std::pair{m_listDisponibili, 2}, std::pair{m_listCatalogo, 3}}) {
        list->SetColumnVisible(column, FALSE);
        list->SetColumnRemovable(column, FALSE);
    }
}

void CDlgCatalogoArticolo::CaricaDisponibili() {
    // Only "Carica" and the filters fill the list.
}

// Builds the query from the filters in use. With both chosen the condition is "ID_CATEGORIA = ?
// AND (ID_FAMIGLIA = ?)"; with none there is no WHERE and all articles are read. Condition and
// value are added together, which keeps the bound values in the order of the question marks.
void CDlgCatalogoArticolo::OnCarica() {
    const QString categoria = m_comboCategoria->currentData().toString();
    const QString famiglia = m_pFamiglia->GetID();
    QStringList condizioni;
    QVariantList valori;
    if (!categoria.isEmpty()) {
        condizioni << QStringLiteral("ID_CATEGORIA = ?");
        valori << categoria;
    }
    if (!famiglia.isEmpty()) {
        condizioni << QStringLiteral("(ID_FAMIGLIA = ?)");
        valori << famiglia;
    }
    QString sql = QStringLiteral("SELECT ID, DESCRIZIONE, FILEFOTO FROM ARTICOLO");
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ID");
    try {
        CatalogueRows::Fill(m_listDisponibili, GetDatabase(), sql, valori);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// With the parameter on, the families are loaded again for the new category and the old family is
// dropped, since it may belong to another one. With it off, the family chosen stays and both
// conditions apply.
void CDlgCatalogoArticolo::OnSelchangeCategoria() {
    if (m_nAssociaCategoria) {
        m_pFamiglia->SetCategoria(m_comboCategoria->currentData().toString());
        m_pFamiglia->SetID(QString());
        m_pFamiglia->Carica();
        m_pFamiglia->Seleziona();
        m_pFamiglia->Memorizza();
    }
    OnCarica();
}

// Memorizza comes first because OnCarica asks m_pFamiglia for the family, not the combo.
void CDlgCatalogoArticolo::OnSelchangeFamiglia() {
    m_pFamiglia->Memorizza();
    OnCarica();
}

// NUMERO comes first because the base puts the cells into the columns from 0 on. Salva writes
// VOCE_CATALOGO_ARTICOLO, while this reads the _COMP relation, which also gives the description
// and the photo.
QList<QStringList> CDlgCatalogoArticolo::LeggiVoci(long id) {
    return CatalogueRows::Read(GetDatabase(),
                               QStringLiteral("SELECT NUMERO, ID_ARTICOLO, DESCRIZIONE, FILEFOTO "
                                              "FROM VOCE_CATALOGO_ARTICOLO_COMP WHERE ID_CATALOGO_CATEGORIA = ? "
                                              "ORDER BY NUMERO"),
                               {qlonglong(id)});
}

// Code, description, photo: the base looks for duplicates by the first cell and puts the three
// into columns 1 to 3 of the catalogue.
QStringList CDlgCatalogoArticolo::CelleDisponibile(int row) const {
    return {m_listDisponibili->GetItemText(row, 0), m_listDisponibili->GetItemText(row, 1),
            m_listDisponibili->GetItemText(row, 2)};
}

// An article may stand more than once in a catalogue if the user agrees; "Yes" is the default
// answer, so Enter adds it.
bool CDlgCatalogoArticolo::AggiungiDuplicato(const QStringList& celle) {
    return AfxMessageBox(QStringLiteral("Articolo %1 \"%2\" già presente nel catalogo!\n\n"
                                        "Aggiungerlo comunque al catalogo?")
                             .arg(celle.value(0), celle.value(1)),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

// Both lists can hold a selection at once; the photo belongs to the one whose selection changed
// last.
void CDlgCatalogoArticolo::SelezioneCambiata(CDorvoListCtrl* list) {
    m_listUltima = list;
    AggiornaFoto();
}

// Gives the full path of the current photo, or an empty string when there is no such file. The
// folder is asked for at the first use and kept; a flag of its own marks it as read, so an empty
// folder isn't asked for again.
QString CDlgCatalogoArticolo::PercorsoFoto() const {
    if (!m_bCartellaLetta) {
        m_strCartellaFoto = ClassificationUi::PhotoFolder();
        m_bCartellaLetta = true;
    }
    // A stored name that is no bare file name (a separator, "..") stands for nothing.
    const QString path = ClassificationUi::PhotoPath(m_strCartellaFoto, m_strFotoCorrente);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// Shows the photo of the first selected row of the last list used. No selection leaves the name
// empty, which clears the old picture.
void CDlgCatalogoArticolo::AggiornaFoto() {
    const bool mostra = m_checkMostraFoto->isChecked();
    m_sliderZoom->setEnabled(mostra);
    m_labelZoom->setEnabled(mostra);
    m_strFotoCorrente.clear();
    if (m_listUltima) {
        const int row = m_listUltima->GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0)
            m_strFotoCorrente = m_listUltima->GetItemText(row, m_listUltima == m_listDisponibili ? 2 : 3);
    }
    // m_strFotoCorrente must be set by now, as PercorsoFoto builds the path from it. With the box
    // unchecked the disk isn't touched.
    m_foto->SetPhoto(mostra ? PercorsoFoto() : QString(), mostra);
}

// The slider counts in tenths: its range of 20 to 60 reads "x2.0" to "x6.0", and the starting 40
// reads "x4.0".
void CDlgCatalogoArticolo::AggiornaZoom() {
    m_labelZoom->setText(QString::asprintf("x%.1f", m_sliderZoom->value() * 0.1));
}

void CDlgCatalogoArticolo::OnClickFoto() {
    if (!m_checkMostraFoto->isChecked())
        return;
    // The path is worked out again at the click, since the file may have gone after it was shown.
    const QString path = PercorsoFoto();
    if (path.isEmpty())
        return;
    CDlgZoomFoto zoom(this);
    zoom.SetPathFoto(path);
    // A slider value of 40 passes 2.0 here and the whole range 1.0 to 3.0, half the figure on the
    // label.
    zoom.SetZoomScale(float(m_sliderZoom->value() * 0.05), 1);
    zoom.DoModal();
}

void CDlgCatalogoArticolo::OnSfoglia() {
    // The base's OnEventPostLoad doesn't turn this button off, so in show mode it is the operation
    // test in ButtonOn that stops the command; the same holds for OnImporta.
    if (!ButtonOn(m_btnSfoglia))
        return;
    QFileDialog chooser(this);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setDefaultSuffix(QStringLiteral("txt"));
    chooser.setNameFilters({QStringLiteral("File di testo (*.txt)"), QStringLiteral("Tutti i file (*.*)")});
    // Opens on the file already named in the field. A cancelled dialog leaves that field as it
    // was.
    if (!m_editFile->text().isEmpty())
        chooser.selectFile(m_editFile->text());
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_editFile->setText(chooser.selectedFiles().constFirst());
}

// Reads one article code per line and appends each existing article to the catalogue, numbered and
// selected by AppendiVoce. An unknown code is reported and skipped, while a read or database error
// ends the import. From the lines "A1", an empty one and "B2", it adds A1 and B2.
void CDlgCatalogoArticolo::OnImporta() {
    if (!ButtonOn(m_btnImporta))
        return;
    const QString path = m_editFile->text();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(QStringLiteral("Impossibile leggere il file %1.").arg(path), MB_ICONWARNING);
        return;
    }
    m_listCatalogo->UnselectAllItems();
    while (true) {
        const QByteArray bytes = file.readLine();
        // Tested before the end of the file, because readLine returns empty bytes in both cases
        // and a failed read would pass for a normal end.
        if (file.error() != QFileDevice::NoError) {
            // The rows added so far stay in the list; nothing is stored before OK.
            AfxMessageBox(QStringLiteral("Errore durante la lettura del file %1: importazione interrotta.").arg(path),
                          MB_ICONWARNING);
            return;
        }
        // A blank line still holds its line feed, so empty bytes here mean there is nothing more
        // to read.
        if (bytes.isEmpty() && file.atEnd())
            break;
        // The file is opened in binary mode, so the line keeps its carriage return and line feed;
        // trimming removes them along with spaces around the code.
        const QString codice = DecodeLine(bytes).trimmed();
        if (codice.isEmpty())
            continue;
        try {
            // A new object for each code, so nothing of the previous article can remain in the row
            // added.
            CDomainArticolo articolo(GetDatabase());
            articolo.Set_ID(codice);
            if (!articolo.DB_Load()) {
                AfxMessageBox(QStringLiteral("L'articolo %1 non esiste e non sarà inserito nel catalogo!").arg(codice),
                              MB_ICONWARNING);
                continue;
            }
            AppendiVoce({codice, articolo.Get_DESCRIZIONE(), articolo.Get_FILEFOTO()});
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return;
        }
    }
}
