/*
 * Revalues the article lines of a document by adding duty and freight to the euro price of each
 * line. The list's cells are the working data: loading fills them, the "Calcola" commands and
 * in-place edits rewrite them, and Salva stores them as they stand. Euro prices, duty percentages
 * and volumes must be in place before the costs are computed, since the costs derive from them.
 * Loading relies on m_lIdDocumento being set, and the hidden eTipo column ties each row to its
 * document line. OK saves everything in one transaction.
 */
#include "warehouse/pricing/CDlgValutazioneAcquisti.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CTestataDocumentoSet.h"
#include "warehouse/CVOCE_DOCUMENTO_RIVALUTAZIONE.h"
#include "warehouse/CVOCE_DOCUMENTO_RIV_COMP.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include "warehouse/pricing/CDlgValutazioneAcquistiSalva.h"
#include "warehouse/pricing/CellNumber.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

// Supplies the runtime class name that the constructor appends to the user's registry root, so
// renaming the class makes the list look for its saved layout under another key.
IMPLEMENT_DYNAMIC(CDlgValutazioneAcquisti, CDorvoDialog)

namespace {

const QString kNonDisponibile = TestoFunzioneNonDisponibile();

// Reads a number written with the invariant separators, as cells and database texts hold it
// ("12.50" whatever the user's locale). What the user types goes through ReadCellNumber instead.
Decimal valuationNumber(const QString& text) {
    return Decimal(text.trimmed(), LOCALE_INVARIANT);
}

// A read-only text of the "Documento" group with its id.
QLineEdit* valuationField(QWidget* parent, int id) {
    QLineEdit* edit = FormFields::NewEdit(parent, 0, false, true);
    CDialogItem::SetID(edit, id);
    return edit;
}

QPushButton* valuationButton(QWidget* parent, const QString& caption, int id) {
    auto* button = new QPushButton(caption, parent);
    CDialogItem::SetID(button, id);
    // Push buttons in a Qt dialog are auto-default unless told otherwise, so without this Enter in
    // a field could press one of these instead of OK.
    button->setAutoDefault(false);
    return button;
}

// What the article of one line gives: duty percentage, the article's and the package's
// measures and volume.
struct SValoriArticolo {
    QString dazio;
    // The first index is 0 for the article and 1 for its package, matching f in
    // LoadValoriArticoli. The second follows the list's columns from eLunghezza on: length, width,
    // height.
    QString misure[2][3];
    QString volume[2];
};

} // namespace

// Builds the widgets, reads the precisions and sets the list's registry key, but adds no columns:
// OnEventPreLoad does that and needs all three to be ready.
CDlgValutazioneAcquisti::CDlgValutazioneAcquisti(QWidget* parent, CDatabase* database)
    : CDorvoDialog(8198, parent, database) {
    setWindowTitle(QStringLiteral("Rivalutazione acquisti"));
    auto* layout = new QVBoxLayout(this);

    auto* documento = new QGroupBox(QStringLiteral("Documento"), this);
    auto* docLayout = new QHBoxLayout(documento);
    m_editTipo = valuationField(documento, 9571);
    m_editNumero = valuationField(documento, 9590);
    m_editData = valuationField(documento, 9593);
    m_btnDocumento = valuationButton(documento, QStringLiteral("..."), 9588);
    m_btnMostra = valuationButton(documento, QStringLiteral("Mostra documento"), 9600);
    m_btnRicarica = valuationButton(documento, QStringLiteral("Ricarica documento"), 9601);
    docLayout->addWidget(new QLabel(QStringLiteral("Tipo"), documento));
    docLayout->addWidget(m_editTipo);
    docLayout->addWidget(new QLabel(QStringLiteral("N°"), documento));
    docLayout->addWidget(m_editNumero);
    docLayout->addWidget(new QLabel(QStringLiteral("del"), documento));
    docLayout->addWidget(m_editData);
    docLayout->addWidget(m_btnDocumento);
    docLayout->addWidget(m_btnMostra);
    docLayout->addWidget(m_btnRicarica);
    docLayout->addStretch();
    layout->addWidget(documento);

    // Editable in place, in edit mode; rows are neither added nor deleted.
    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this);
    CDialogItem::SetID(m_List, 9429);
    m_List->SetOwner(this);
    layout->addWidget(m_List, 1);

    auto* calcolo = new QHBoxLayout;
    m_editCostoTrasportoM3 = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editCostoTrasportoM3, 9446);
    m_editCambio = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editCambio, 9452);
    m_btnCalcola = valuationButton(this, QStringLiteral("Calcola"), 9447);
    calcolo->addWidget(new QLabel(QStringLiteral("Costo trasporto al M3"), this));
    calcolo->addWidget(m_editCostoTrasportoM3);
    calcolo->addWidget(new QLabel(QStringLiteral("Cambio"), this));
    calcolo->addWidget(m_editCambio);
    calcolo->addWidget(m_btnCalcola);
    calcolo->addStretch();
    m_editTotaleTrasporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editTotaleTrasporto, 9448);
    m_editTotaleDazio = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editTotaleDazio, 9449);
    // The two totals are results of AggiornaTotali, so they take no typing.
    m_editTotaleTrasporto->setReadOnly(true);
    m_editTotaleDazio->setReadOnly(true);
    calcolo->addWidget(new QLabel(QStringLiteral("Totale trasporto"), this));
    calcolo->addWidget(m_editTotaleTrasporto);
    calcolo->addWidget(new QLabel(QStringLiteral("Totale dazio"), this));
    calcolo->addWidget(m_editTotaleDazio);
    layout->addLayout(calcolo);
    ButtonRows::AddOkCancel(this, layout);

    // Read here because Decimali and the Init calls of OnEventPreLoad depend on them. The first
    // read that throws skips those after it, and the dialog still opens after the message.
    try {
        m_nPrecisioneTotali = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
        m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
        m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The list keeps its layout per user.
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        m_List->SetRegistryKey(registry->GetUserRoot() + QLatin1Char('\\') +
                               QString::fromLatin1(GetRuntimeClass()->m_lpszClassName));

    connect(m_btnDocumento, &QPushButton::clicked, this, [this] { OnBnClickedValacqDocumentoGet(); });
    connect(m_btnMostra, &QPushButton::clicked, this, [this] { OnBnClickedValacqDocumentoMostra(); });
    connect(m_btnRicarica, &QPushButton::clicked, this, [this] { OnBnClickedValacqDocumentoRicarica(); });
    connect(m_btnCalcola, &QPushButton::clicked, this, [this] { OnBnClickedValacqCalcola(); });
}

// The layout is saved only if the columns were created; a dialog destroyed before OnEventPreLoad
// would otherwise store an empty layout over the user's own. The list is a child widget, so it is
// still alive while this body runs.
CDlgValutazioneAcquisti::~CDlgValutazioneAcquisti() {
    if (m_List->GetColumnCount() > 0 && !m_List->GetRegistryKey().isEmpty())
        m_List->SaveState();
}

// Gives the decimals of a numeric column and -1 for the others. The sign also decides whether a
// column can be edited, whether a new row starts it at zero and whether ImpostaCella may write it,
// so giving a column decimals here opens it to typing as well.
int CDlgValutazioneAcquisti::Decimali(int column) const {
    switch (column) {
    case ePrezzoUsd:
    case ePrezzoEuro:
    case eCostoDazio:
    case eCostoTrasporto:
    case ePrezzoCompleto:
        return m_nPrecisionePrezzi;
    case eDazio:
        return m_nPrecisioneDazio;
    case eLunghezza:
    case eLarghezza:
    case eAltezza:
    case eVolume:
        // Measures and volumes keep three decimals. A volume cell holds the whole row's volume, so
        // small pieces are rounded after the multiplication: 24 pieces of 0.0004 give 0.0096, kept
        // as 0.010, where a single piece would have become 0.000.
        return 3;
    default:
        return -1;
    }
}

// Sets the number fields to zero with their precisions and creates the columns. It has to come
// before any document is loaded, since LoadDocumento fills these fields and the rows need the
// columns.
bool CDlgValutazioneAcquisti::OnEventPreLoad() {
    m_editCambio->Init(Decimal(0), 3, false);
    m_editCostoTrasportoM3->Init(Decimal(0), m_nPrecisioneTotali, false);
    m_editTotaleTrasporto->Init(Decimal(0), m_nPrecisioneTotali, false);
    m_editTotaleDazio->Init(Decimal(0), m_nPrecisioneTotali, false);

    using T = CDorvoListColumnInfo;
    struct SColumn {
        const char* title;
        int width;
        int format;
        int type;
    };
    // The position in this table is the column index used throughout the class, so an entry must
    // sit at the place of its enum value. Editing is not declared here but derived from Decimali.
    const SColumn columns[eColonne] = {
        {"Cod. Articolo", 90, LVCFMT_LEFT, T::eText},
        {"Descrizione", 190, LVCFMT_LEFT, T::eText},
        {"UM", 30, LVCFMT_CENTER, T::eText},
        {"PzXc", 55, LVCFMT_RIGHT, T::eText},
        {"Qt", 60, LVCFMT_RIGHT, T::eDecimal},
        {"Prezzo USD", 82, LVCFMT_RIGHT, T::eEuro},
        {"Prezzo Euro", 82, LVCFMT_RIGHT, T::eDecimal},
        {"T", 30, LVCFMT_CENTER, T::eText},
        {"Lung.", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Larg.", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Alt.", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Volume M3", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Dazio", 55, LVCFMT_RIGHT, T::ePercent},
        {"Costo dazio", 82, LVCFMT_RIGHT, T::eEuro},
        {"Costo trasporto", 82, LVCFMT_RIGHT, T::eEuro},
        {"Prezzo completo", 82, LVCFMT_RIGHT, T::eEuro},
    };
    for (int c = 0; c < eColonne; ++c) {
        const int decimals = Decimali(c);
        CDorvoListWindowSupport::InsertColumn(*m_List, c, QString::fromUtf8(columns[c].title),
                                              columns[c].width, columns[c].format, columns[c].type,
                                              decimals >= 0 ? T::eEditText : T::eEditNone, decimals);
    }
    // The layout can be restored only once the columns exist.
    if (!m_List->GetRegistryKey().isEmpty())
        m_List->RestoreState();
    // Hidden after RestoreState, so that a saved layout cannot bring the column back on screen. It
    // can't be removed either, because its item data holds the ID of the document line.
    m_List->SetColumnVisible(eTipo, FALSE);
    m_List->SetColumnRemovable(eTipo, FALSE);
    return true;
}

// An ID below 1 means no document yet: the list stays empty until the user picks one. A database
// error is reported but the load still succeeds, so another document can be chosen from the open
// dialog.
bool CDlgValutazioneAcquisti::OnEventLoad() {
    if (m_lIdDocumento >= 1) {
        try {
            LoadDocumento(m_lIdDocumento);
            LoadVociDocumento(m_lIdDocumento);
            AggiornaTotali();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    return true;
}

bool CDlgValutazioneAcquisti::OnEventPostLoad() {
    // The state only: the window is shown by whoever shows it (modal or not).
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Shows the heading of the document and takes its freight cost and exchange rate. The three texts
// are cleared first, so a document that isn't found leaves them blank, while the two number fields
// keep what they had.
void CDlgValutazioneAcquisti::LoadDocumento(long idDocumento) {
    m_strTipoDocumento.clear();
    m_strNumeroDocumento.clear();
    m_strDataDocumento.clear();
    CTestataDocumentoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("D_ID = ?");
    rs.addFilterParam(qlonglong(idDocumento));
    rs.Open();
    if (!rs.IsEOF()) {
        m_strTipoDocumento = rs.m_C_TIPO_DOCUMENTO;
        const TIMESTAMP_STRUCT& data = rs.m_D_DATA_DOCUMENTO;
        // A null date leaves the text empty instead of formatting the fields of an unset
        // timestamp. A date of 5 March 2024 becomes "05/03/2024".
        if (!rs.IsFieldNull(&rs.m_D_DATA_DOCUMENTO))
            m_strDataDocumento =
                QString::asprintf("%02d/%02d/%04d", int(data.day), int(data.month), int(data.year));
        m_strNumeroDocumento = CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_D_SERIE, rs.m_D_NUMERO);
        m_editCostoTrasportoM3->Set_Number(valuationNumber(rs.m_D_COSTO_TRASPORTO_M3));
        m_editCambio->Set_Number(valuationNumber(rs.m_D_CAMBIO));
    }
    m_editTipo->setText(m_strTipoDocumento);
    m_editNumero->setText(m_strNumeroDocumento);
    m_editData->setText(m_strDataDocumento);
}

// Takes the value back from the cell's text, so calculations work on figures already rounded to
// the column's decimals, the same ones the user sees.
Decimal CDlgValutazioneAcquisti::Cella(int row, int column) const {
    return valuationNumber(m_List->GetItemText(row, column));
}

// Rounds to the column's decimals and writes invariant text that Cella can read back: 9.2 in a
// price column with two decimals becomes "9.20". Use it only for columns where Decimali is not
// negative.
void CDlgValutazioneAcquisti::ImpostaCella(int row, int column, const Decimal& value) {
    m_List->SetItemText(row, column, value.ToRoundedString(Decimali(column), LOCALE_INVARIANT, false));
}

// Rebuilds the rows in three layers: the document's lines with zeroed figures, the duty
// percentages of the articles, then the stored valuation. The duty lookup uses m_lIdDocumento and
// not the parameter, so the two must be the same document. Unsaved edits in the list are lost.
void CDlgValutazioneAcquisti::LoadVociDocumento(long idDocumento) {
    // Redrawing must be turned on again on each way out, hence the catch below, which restores it
    // and passes the exception on to the caller that reports it.
    m_List->SetRedraw(false);
    m_List->DeleteAllItems();
    try {
        CVociDocumentoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        rs.addFilterParam(qlonglong(idDocumento));
        rs.m_strSort = QStringLiteral("NRIGA,ID");
        rs.Open();
        CDomainVoceDocumentoMagazzino voce(GetDatabase());
        for (; !rs.IsEOF(); rs.MoveNext()) {
            voce.FromRecordset(rs);
            // Lines of other types get no row. Salva allows for this by skipping the lines that
            // TrovaVoceDocumento can't find.
            if (voce.Get_TIPO() != QLatin1String("A"))
                continue;
            const int row = m_List->InsertItem(m_List->GetItemCount(), voce.Get_ID_ARTICOLO());
            m_List->SetItemText(row, eDescrizione, voce.Get_DESCRIZIONE());
            m_List->SetItemText(row, eUm, voce.Get_UM());
            m_List->SetItemText(row, ePezziConfezione, voce.Get_PZ_X_CONF());
            // Written unrounded and without ImpostaCella, because Decimali gives this column no
            // decimals. The costs and totals therefore work on the full quantity.
            m_List->SetItemText(row, eQuantita, voce.Get_QUANTITA().ToStoredString());
            m_List->SetItemText(row, eTipo, voce.Get_TIPO());
            // The line's ID travels as item data of the hidden column. The article code can't
            // identify a row, since one article may appear on several lines.
            m_List->SetItemData(row, eTipo, DWORD(voce.Get_ID()));
            for (int c = ePrezzoUsd; c < eColonne; ++c)
                if (Decimali(c) >= 0)
                    ImpostaCella(row, c, Decimal(0));
        }
        rs.Close();
        // Must follow the insertion, as it does nothing on an empty list, and precede the stored
        // valuation, which would otherwise lose its saved duty percentages to those of the
        // articles.
        LoadPercentualeDazio();

        // The stored valuation overrides what the articles gave.
        CVOCE_DOCUMENTO_RIV_COMP stored(GetDatabase());
        stored.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        stored.addFilterParam(qlonglong(idDocumento));
        stored.m_strSort = QStringLiteral("ID_VOCE_DOCUMENTO");
        stored.Open();
        for (; !stored.IsEOF(); stored.MoveNext()) {
            // Stored figures whose line is not in the list are ignored. If a line had more than
            // one stored row, the last one read would win.
            const int row = TrovaVoceDocumento(stored.m_ID_VOCE_DOCUMENTO);
            if (row < 0)
                continue;
            // Costs and full price come back as they were saved and are not recomputed, so
            // reopening a document shows the saved figures even if an article's duty or measures
            // have changed since.
            const std::pair<int, const QString*> values[] = {
                {ePrezzoUsd, &stored.m_PREZZO_USD},
                {ePrezzoEuro, &stored.m_PREZZO_EURO},
                {eDazio, &stored.m_PERCENTUALE_DAZIO},
                {eCostoDazio, &stored.m_COSTO_DAZIO},
                {eVolume, &stored.m_VOLUME},
                {eCostoTrasporto, &stored.m_COSTO_TRASPORTO},
                {ePrezzoCompleto, &stored.m_PREZZO_COMPLETO},
                {eLunghezza, &stored.m_LUNGHEZZA_CM},
                {eLarghezza, &stored.m_LARGHEZZA_CM},
                {eAltezza, &stored.m_ALTEZZA_CM},
            };
            for (const auto& [column, text] : values)
                ImpostaCella(row, column, valuationNumber(*text));
        }
    } catch (...) {
        m_List->SetRedraw(true);
        throw;
    }
    m_List->SetRedraw(true);
}

// Finds the row of a document line by the ID that LoadVociDocumento stored in the eTipo item data,
// or -1 if the line has no row. Callers must test for -1 before using the result.
int CDlgValutazioneAcquisti::TrovaVoceDocumento(long idVoce) const {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (long(m_List->GetItemData(row, eTipo)) == idVoce)
            return row;
    return -1;
}

// Copies values from the article records into the rows; dazio and volumi choose which cells are
// overwritten, and fonte whether measures come from the article or its package. Typed values in
// those cells are replaced. The costs are not recomputed here, so a change of duty or volume shows
// in them only after "Calcola costi".
void CDlgValutazioneAcquisti::LoadValoriArticoli(bool dazio, bool volumi, EValoriArticolo fonte) {
    if (m_List->GetItemCount() == 0)
        return;
    // Every article of the document's lines in one query; each row then takes its own.
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lIdDocumento)});
    rs.Open("SELECT DISTINCT A.ID, A.PERCENTUALE_DAZIO, A.ART_LUNGHEZZA_CM, A.ART_LARGHEZZA_CM, "
            "A.ART_ALTEZZA_CM, A.ART_VOLUME_M3, A.CONF_LUNGHEZZA_CM, A.CONF_LARGHEZZA_CM, "
            "A.CONF_ALTEZZA_CM, A.CONF_VOLUME_M3 FROM ARTICOLO A "
            "WHERE A.ID IN (SELECT V.ID_ARTICOLO FROM VOCI_DOCUMENTO V WHERE V.ID_DOCUMENTO = ?)",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // Keyed by article ID, so that several rows with the same article share one record.
    std::map<QString, SValoriArticolo> trovati;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        SValoriArticolo valori;
        valori.dazio = rs.Field(1).AsString();
        // Fields are read by position: each source takes four columns starting at 2, three
        // measures and then the volume. The article uses 2 to 4 and 5, the package 6 to 8 and 9. A
        // column added to the SELECT before these would shift them all.
        for (int f = 0; f < 2; ++f) {
            for (int m = 0; m < 3; ++m)
                valori.misure[f][m] = rs.Field(2 + f * 4 + m).AsString();
            valori.volume[f] = rs.Field(5 + f * 4).AsString();
        }
        trovati.emplace(rs.Field(0).AsString(), valori);
    }
    rs.Close();
    const int f = fonte == eDaArticolo ? 0 : 1;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const auto found = trovati.find(m_List->GetItemText(row, eCodice));
        if (found == trovati.end())
            continue; // an article no longer on file keeps the row's values
        const SValoriArticolo& valori = found->second;
        if (dazio)
            ImpostaCella(row, eDazio, valuationNumber(valori.dazio));
        if (!volumi)
            continue;
        for (int m = 0; m < 3; ++m)
            ImpostaCella(row, eLunghezza + m, valuationNumber(valori.misure[f][m]));
        Decimal quantita = Cella(row, eQuantita);
        if (fonte == eDaConfezione) {
            // The packages; with no pieces per package, the quantity counts as packages.
            const Decimal pezzi = valuationNumber(m_List->GetItemText(row, ePezziConfezione));
            // Guards the division. With 24 pieces and 6 per package the row counts 4 packages; 27
            // pieces count as 4.5, since partial packages are not rounded up.
            if (!pezzi.IsZero())
                quantita /= pezzi;
        }
        // The cell holds the volume of the whole row, not of one piece: 4 packages of 0.05 give
        // 0.200. CalcolaCosti relies on this when it divides by the quantity.
        ImpostaCella(row, eVolume, valuationNumber(valori.volume[f]) * quantita);
    }
}

void CDlgValutazioneAcquisti::LoadPercentualeDazio() {
    LoadValoriArticoli(true, false, eDaArticolo);
}

void CDlgValutazioneAcquisti::LoadVolumeArticolo() {
    LoadValoriArticoli(false, true, eDaArticolo);
}

void CDlgValutazioneAcquisti::LoadVolumeConfezione() {
    LoadValoriArticoli(false, true, eDaConfezione);
}

void CDlgValutazioneAcquisti::CalcolaCostiEuro() {
    const Decimal cambio = m_editCambio->Get_Number();
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        ImpostaCella(row, ePrezzoEuro, RoundHalfAway(Cella(row, ePrezzoUsd) * cambio, m_nPrecisionePrezzi));
    AggiornaTotali();
}

// Computes the costs per piece from the euro price, the duty percentage and the row's volume. With
// two decimals, a price of 10.00, 5% duty, freight of 100 per cubic metre, volume 0.200 and
// quantity 24, duty is 0.50, freight 100 * 0.2 / 24 = 0.83 and the full price 11.33.
void CDlgValutazioneAcquisti::CalcolaCosti() {
    const Decimal trasportoM3 = m_editCostoTrasportoM3->Get_Number();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const Decimal euro = Cella(row, ePrezzoEuro);
        // Duty is charged on the euro price alone; freight does not enter its base.
        const Decimal costoDazio = RoundHalfAway(euro * (Cella(row, eDazio) / Decimal(100)), m_nPrecisionePrezzi);
        const Decimal quantita = Cella(row, eQuantita);
        // No quantity bears no freight.
        const Decimal costoTrasporto =
            quantita.IsZero() ? Decimal(0)
                              : RoundHalfAway(trasportoM3 * Cella(row, eVolume) / quantita, m_nPrecisionePrezzi);
        ImpostaCella(row, eCostoDazio, costoDazio);
        ImpostaCella(row, eCostoTrasporto, costoTrasporto);
        ImpostaCella(row, ePrezzoCompleto, RoundHalfAway(euro + costoDazio + costoTrasporto, m_nPrecisionePrezzi));
    }
    AggiornaTotali();
}

// Multiplies the unit costs in the cells by the quantities, so the totals carry the rounding of
// the single pieces: 24 pieces at 0.83 give 19.92, although 0.200 cubic metres at 100 would cost
// 20.00. The sums are rounded once, at the end.
void CDlgValutazioneAcquisti::AggiornaTotali() {
    Decimal dazio(0);
    Decimal trasporto(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const Decimal quantita = Cella(row, eQuantita);
        dazio += quantita * Cella(row, eCostoDazio);
        trasporto += quantita * Cella(row, eCostoTrasporto);
    }
    m_editTotaleDazio->Set_Number(RoundHalfAway(dazio, m_nPrecisioneTotali));
    m_editTotaleTrasporto->Set_Number(RoundHalfAway(trasporto, m_nPrecisioneTotali));
}

// Follows the Windows list convention: 0 lets the edit start, a nonzero result refuses it. Only
// the columns with decimals accept typing.
int CDlgValutazioneAcquisti::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    return Decimali(info.item.iSubItem) >= 0 ? 0 : 1;
}

// Takes a typed number into its cell. The text is null when the edit was cancelled, and a refused
// number leaves the cell as it was after a message. Costs and totals that depend on the cell are
// not updated here but by the commands of the menu.
int CDlgValutazioneAcquisti::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int column = info.item.iSubItem;
    if (!info.item.pszText || Decimali(column) < 0)
        return 0;
    Decimal value;
    QString message;
    if (!PricingCells::ReadCellNumber(info, Decimali(column), &value, &message)) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return 0;
    }
    // The cell holds the amount rounded as its column says, whatever form it was typed in.
    ImpostaCella(info.item.iItem, column, value);
    return info.item.mask & LVIF_PARAM ? 1 : 0;
}

// Each entry carries its command number as action data, which EseguiComando switches on, so
// captions can change freely. The separate "Chiudi menù" entry does nothing but close.
QMenu* CDlgValutazioneAcquisti::CreateMenuCalcola(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    const std::pair<int, const char*> entries[] = {
        {eCalcolaPrezziEuro, "Calcola prezzi Euro"},
        {eCaricaDazio, "Carica Percentuale DAZIO"},
        {eCaricaVolumiConfezioni, "Carica VOLUMI Confezioni"},
        {eCaricaVolumiArticolo, "Carica VOLUMI Articolo"},
        {eCalcolaCosti, "Calcola costi"},
    };
    for (const auto& [command, text] : entries)
        menu->addAction(QString::fromUtf8(text))->setData(command);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(int(eChiudiMenu));
    return menu;
}

// Opens the menu under the button and waits for a choice; exec gives null when the menu is
// dismissed. The chosen action belongs to the menu, so its data is read before the menu is
// destroyed at the end of the scope.
void CDlgValutazioneAcquisti::OnBnClickedValacqCalcola() {
    std::unique_ptr<QMenu> menu(CreateMenuCalcola(this));
    QAction* chosen = menu->exec(m_btnCalcola->mapToGlobal(QPoint(0, m_btnCalcola->height())));
    if (chosen)
        EseguiComando(chosen->data().toInt());
}

// Runs one command after checking the freight and exchange fields. Closing the menu is handled
// before that check, so a wrong number there does not raise a message when the user only wants to
// leave.
void CDlgValutazioneAcquisti::EseguiComando(int command) {
    if (command == eChiudiMenu)
        return;
    if (!LeggiEdit())
        return;
    try {
        switch (command) {
        case eCalcolaPrezziEuro:
            CalcolaCostiEuro();
            // Also resets the duty percentages to those of the articles, replacing any typed in
            // the list.
            LoadPercentualeDazio();
            break;
        case eCaricaDazio:
            LoadPercentualeDazio();
            break;
        case eCaricaVolumiConfezioni:
            LoadVolumeConfezione();
            break;
        case eCaricaVolumiArticolo:
            LoadVolumeArticolo();
            break;
        case eCalcolaCosti:
            CalcolaCosti();
            break;
        default:
            break;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Brings the two typed fields up to date and stops at the first one refused, with its message and
// the focus on it. Call it before using their numbers for a calculation, a reload or a save.
bool CDlgValutazioneAcquisti::LeggiEdit() {
    // The cast gives both pointers one type, which the braced list needs to be deduced.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editCostoTrasportoM3), m_editCambio}) {
        edit->Update(true);
        if (!edit->Refusal().isEmpty()) {
            AfxMessageBox(edit->Refusal(), MB_ICONEXCLAMATION);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// Lets the user pick a document from the list window of the "magazzino" module and loads it in
// place of the current one. Both the missing action and a window that can't be created end with
// the same message, and cancelling changes nothing.
void CDlgValutazioneAcquisti::OnBnClickedValacqDocumentoGet() {
    const CDorvoActionString action(QStringLiteral("?module=magazzino&action=listadocumento"));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetModule()->GetAction(action)) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<CDorvoWindow<CDialog>> list(app->GetObjecAsWindow<CDorvoWindow<CDialog>>(action));
    if (!list) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    list->SetDatabase(GetDatabase());
    list->SetOperation(eOperationSelect);
    if (list->DoModal() != IDOK)
        return;
    // Set before loading, because the duty lookup inside LoadVociDocumento reads this member.
    m_lIdDocumento = list->GetVirtualPropertyAsLong(QStringLiteral("idDocumento"));
    try {
        LoadDocumento(m_lIdDocumento);
        LoadVociDocumento(m_lIdDocumento);
        AggiornaTotali();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgValutazioneAcquisti::OnBnClickedValacqDocumentoMostra() {
    if (m_lIdDocumento < 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nNessun documento associato alla registrazione"),
                      MB_ICONEXCLAMATION);
        return;
    }
    const QString action =
        QStringLiteral("?module=magazzino&action=visualizzadocumento&idDocumento=%1").arg(m_lIdDocumento);
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetModule()->GetAction(CDorvoActionString(action))) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    app->ExecuteAction(action);
}

// Reloads the rows but not the heading, so the freight cost and exchange rate in the fields stay
// as typed, while unsaved changes in the list give way to the stored valuation.
void CDlgValutazioneAcquisti::OnBnClickedValacqDocumentoRicarica() {
    if (!LeggiEdit())
        return;
    try {
        LoadVociDocumento(m_lIdDocumento);
        AggiornaTotali();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Without a document there is nothing to save and the OK goes through. Otherwise it gives false on
// a refused number, a cancelled confirmation or a failed save, so the figures in the list are not
// taken as saved.
bool CDlgValutazioneAcquisti::OnEventOK() {
    if (m_lIdDocumento < 1)
        return true;
    if (!LeggiEdit())
        return false;
    CDlgValutazioneAcquistiSalva conferma(this, GetDatabase());
    if (conferma.DoModal() != IDOK)
        return false;
    CDatabase* database = GetDatabase();
    try {
        database->BeginTrans();
        // Starts after BeginTrans, so a transaction that failed to open is not rolled back. Any
        // exception from Salva or the commit undoes the whole save and is then passed to the
        // handlers below, which report it.
        try {
            Salva(conferma.m_nRivalutaCmp != 0, conferma.m_nAggiornaCostoNetto != 0);
            database->CommitTrans();
        } catch (...) {
            database->Rollback();
            throw;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    } catch (const std::runtime_error& e) {
        AfxMessageBox(QString::fromUtf8(e.what()), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Writes the cells as they stand, without recalculating, so costs not refreshed since the last
// edit are saved that way. It must run inside the caller's transaction: it deletes before it
// inserts and throws on failure, counting on the rollback.
void CDlgValutazioneAcquisti::Salva(bool rivalutaCmp, bool aggiornaCostoNetto) {
    CDatabase* database = GetDatabase();
    database->ExecuteSQL(
        QStringLiteral(
            "UPDATE DOCUMENTO SET COSTO_TRASPORTO_M3 = ?, CAMBIO = ?, F_RIVALUTAZIONE = 1 WHERE ID = ?"),
        {m_editCostoTrasportoM3->Get_Number().ToStoredString(), m_editCambio->Get_Number().ToStoredString(),
         qlonglong(m_lIdDocumento)});
    // The earlier figures go first, since the loop below adds a new row for each line in the list
    // instead of updating.
    database->ExecuteSQL(QStringLiteral("DELETE FROM VOCE_DOCUMENTO_RIV_COMP WHERE ID_DOCUMENTO = ?"),
                         {qlonglong(m_lIdDocumento)});

    CVOCE_DOCUMENTO_RIVALUTAZIONE rs(database);
    // The recordset is opened only to add rows, so the filter asks for an ID that no line is
    // expected to have.
    rs.m_strFilter = QStringLiteral("ID_VOCE_DOCUMENTO = -1");
    rs.Open();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        rs.AddNew();
        rs.m_ID_VOCE_DOCUMENTO = long(m_List->GetItemData(row, eTipo));
        rs.m_PREZZO_USD = m_List->GetItemText(row, ePrezzoUsd);
        rs.m_PREZZO_EURO = m_List->GetItemText(row, ePrezzoEuro);
        rs.m_PERCENTUALE_DAZIO = m_List->GetItemText(row, eDazio);
        rs.m_COSTO_DAZIO = m_List->GetItemText(row, eCostoDazio);
        rs.m_VOLUME = m_List->GetItemText(row, eVolume);
        rs.m_COSTO_TRASPORTO = m_List->GetItemText(row, eCostoTrasporto);
        rs.m_PREZZO_COMPLETO = m_List->GetItemText(row, ePrezzoCompleto);
        rs.m_LUNGHEZZA_CM = m_List->GetItemText(row, eLunghezza);
        rs.m_LARGHEZZA_CM = m_List->GetItemText(row, eLarghezza);
        rs.m_ALTEZZA_CM = m_List->GetItemText(row, eAltezza);
        rs.Update();
    }
    rs.Close();

    // Optional step: copies the full price into the document's own lines. The loop meets all the
    // lines of the document, including those that have no row in the list, which stay untouched.
    if (rivalutaCmp) {
        CVociDocumentoOperSet voci(database);
        voci.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        voci.addFilterParam(qlonglong(m_lIdDocumento));
        voci.m_strSort = QStringLiteral("NRIGA,ID");
        voci.Open();
        for (; !voci.IsEOF(); voci.MoveNext()) {
            const int row = TrovaVoceDocumento(voci.m_ID);
            if (row < 0)
                continue;
            voci.Edit();
            voci.m_PREZZO_COMPLETO = m_List->GetItemText(row, ePrezzoCompleto);
            voci.Update();
        }
    }

    // Optional step: makes the full price the purchase price of the article. When an article is on
    // several lines, each row overwrites the one before, so the last row's price remains.
    if (aggiornaCostoNetto) {
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            CDomainArticolo articolo(database);
            articolo.Set_ID(m_List->GetItemText(row, eCodice));
            // An article that can't be loaded is skipped, but one that loads and can't be updated
            // throws, which cancels the whole save, valuation included.
            if (!articolo.DB_Load())
                continue;
            articolo.Set_PREZZO_ACQ_PZ_EURO(Cella(row, ePrezzoCompleto), true, false);
            if (!articolo.DB_Edit())
                throw std::runtime_error(
                    QStringLiteral("Impossibile aggiornare il costo netto dell'articolo %1: la rivalutazione "
                                   "non è stata salvata.")
                        .arg(articolo.Get_ID())
                        .toStdString());
        }
    }
}
