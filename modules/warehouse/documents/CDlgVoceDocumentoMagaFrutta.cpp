/*
 * Extends the warehouse line editor so that the line's quantity is computed instead of typed. The
 * gross weight, the chosen packaging and the number of packages live in fields beside their
 * controls, and a user change to one of them leads through CalcolaQuantitaNetta to the inherited
 * m_quantita and then to CalcolaTotali. The combo carries both the packaging id, inside its text,
 * and the unit weight, as item data, so it must be filled before a stored packaging can be
 * selected. Loading follows that order: OnEventPreLoad fills the list and OnEventPostLoad selects
 * in it.
 */
#include "warehouse/documents/CDlgVoceDocumentoMagaFrutta.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/tables/CDlgListaImballi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoMagaFrutta, CDlgVoceDocumentoMagazzino)

namespace fruit_line_editor {

// The id between the brackets of "[ID] DESCRIZIONE"; empty without them.
QString idDaVoce(const QString& testo) {
    if (!testo.startsWith(u'['))
        return {};
    // The first closing bracket ends the id: in "[12] Cassa" it stands at index 3, so mid(1, 2)
    // gives "12".
    const qsizetype fine = testo.indexOf(u']');
    return fine < 0 ? QString() : testo.mid(1, fine - 1);
}

// Reads a weight written in the invariant locale. A missing or unreadable weight counts as 0,
// which makes the net quantity equal to the gross one.
Decimal pesoDaVoce(const QVariant& dato) {
    Decimal d(0);
    if (!dato.isValid() || !d.FromString(dato.toString(), LOCALE_INVARIANT))
        return Decimal(0);
    return d;
}

} // namespace fruit_line_editor

using namespace fruit_line_editor;

// The temporary scope object lives until the delegated constructor returns, so the same one spans
// the construction of the base classes and of the fruit controls.
CDlgVoceDocumentoMagaFrutta::CDlgVoceDocumentoMagaFrutta(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoMagaFrutta(parent, database, CConfigReader::CReadOnce()) {}

CDlgVoceDocumentoMagaFrutta::CDlgVoceDocumentoMagaFrutta(QWidget* parent, CDatabase* database,
                                                         const CConfigReader::CReadOnce& scope)
    : CDlgVoceDocumentoMagazzino(IDD, parent, database, scope) {
    // The base constructor has already run InitMagazzino, which sets m_lIdModulo to 4; InitFrutta
    // has to come after it for 27 to stand.
    CostruisciControlliFrutta();
    InitFrutta();
}

CDlgVoceDocumentoMagaFrutta::~CDlgVoceDocumentoMagaFrutta() = default;

// Builds the extra controls as children of the dialog, which therefore deletes them. The inherited
// quantity label is found by its exact text, so a change of that text in the base would leave it
// without the new caption.
void CDlgVoceDocumentoMagaFrutta::CostruisciControlliFrutta() {
    m_editQuantitaLorda = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editQuantitaLorda, IDC_VOCEDOC_QUANTITA_LORDA);
    m_cmbImballo = new QComboBox(this);
    CDialogItem::SetID(m_cmbImballo, IDC_VOCEDOC_TIPO_IMBALLO);
    m_btnSelezImballo = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnSelezImballo, IDC_VOCEDOC_SELEZ_IMBALLO);
    m_editNumeroImballi = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editNumeroImballi, IDC_VOCEDOC_NUMERO_IMBALLI);
    // The base quantity is the net one.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8("Quantità"))
            label->setText(QStringLiteral("Qta Netta"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Qta Lorda"), this), 0, 0);
    grid->addWidget(m_editQuantitaLorda, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("N° imballi"), this), 0, 2);
    grid->addWidget(m_editNumeroImballi, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tipo imballo"), this), 1, 0);
    auto* imballo = new QHBoxLayout;
    imballo->setContentsMargins(0, 0, 0, 0);
    imballo->addWidget(m_cmbImballo, 1);
    imballo->addWidget(m_btnSelezImballo);
    grid->addLayout(imballo, 1, 1, 1, 3);
    AggiungiGriglia(grid);

    // A change signalled while Impostando() holds is ignored, so it does not start a
    // recalculation.
    auto digitato = [this] {
        if (!Impostando())
            OnChangeQuantitaLordaONumeroImballi();
    };
    connect(m_editQuantitaLorda, &CDecimalNumEdit::changed, this, CExceptionReport::Guarded(this, digitato));
    connect(m_editNumeroImballi, &CDecimalNumEdit::changed, this, CExceptionReport::Guarded(this, digitato));
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so filling
    // the list or selecting from code does not run the handler.
    connect(m_cmbImballo, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeTipoImballo(); }));
    connect(m_btnSelezImballo, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnSelezImballo(); }));
}

// Sets the fields and leaves the controls alone. The starting values agree with each other: 1
// gross less 0 packages of weight 0 is 1 net.
void CDlgVoceDocumentoMagaFrutta::InitFrutta() {
    m_lIdModulo = 27;
    m_quantitaLorda = Decimal(1);
    m_numeroImballi = Decimal(0);
    m_strIdImballo.clear();
    m_pesoImballo = Decimal(0);
}

void CDlgVoceDocumentoMagaFrutta::Init(CDatabase* database) {
    // The base call sets the module id to 4 again, so InitFrutta must follow it here as in the
    // constructor.
    CDlgVoceDocumentoMagazzino::Init(database);
    InitFrutta();
}

// Clearing the combo loses the current selection, so a caller has to run SelezionaImballo
// afterwards. The empty item takes index 0 and real packagings start at 1, which the other methods
// rely on. After a database error the message is shown and the items read so far remain.
void CDlgVoceDocumentoMagaFrutta::CaricaImballi() {
    m_cmbImballo->clear();
    m_cmbImballo->addItem(QString());
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE, PESO FROM IMBALLO ORDER BY ID"));
        q.Open();
        while (q.Next()) {
            // The weight is rounded to the quantity precision before use, the same rounding
            // FromDialogToDomain applies, so the weight saved is the one the net quantity was
            // computed with.
            const Decimal peso = Rounded(pesoDaVoce(q.Value(2).toString().trimmed()), m_nPrecisioneQuantita);
            // idDaVoce takes the id back out of this text and pesoDaVoce reads the item data, so
            // both formats must change together with their readers.
            m_cmbImballo->addItem(QStringLiteral("[") + q.Value(0).toString() + QStringLiteral("] ") +
                                      q.Value(1).toString(),
                                  peso.ToString(LOCALE_INVARIANT));
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgVoceDocumentoMagaFrutta::MemorizzaImballo() {
    m_strIdImballo.clear();
    m_pesoImballo = Decimal(0);
    const int i = m_cmbImballo->currentIndex();
    // Index 0 is the empty item and -1 means no selection; both leave the packaging unset.
    if (i >= 1) {
        m_strIdImballo = idDaVoce(m_cmbImballo->itemText(i));
        m_pesoImballo = pesoDaVoce(m_cmbImballo->itemData(i));
    }
}

void CDlgVoceDocumentoMagaFrutta::SelezionaImballo() {
    for (int i = 1; i < m_cmbImballo->count(); ++i)
        if (!m_strIdImballo.isEmpty() && idDaVoce(m_cmbImballo->itemText(i)) == m_strIdImballo) {
            m_cmbImballo->setCurrentIndex(i);
            // The weight now in the list replaces the one loaded with the line. The net quantity
            // is not recomputed here; OnSelezImballo does that itself afterwards.
            m_pesoImballo = pesoDaVoce(m_cmbImballo->itemData(i));
            return;
        }
    // Index 0 shows that the line has no packaging, while -1 shows that it has one the list does
    // not contain.
    m_cmbImballo->setCurrentIndex(m_strIdImballo.isEmpty() ? 0 : -1);
}

// With a packaging on a line that cannot be modified, the edit is locked but its count is kept;
// the count is zeroed just when there is no packaging.
void CDlgVoceDocumentoMagaFrutta::AbilitaNumeroImballi(bool aperto) {
    Apri(m_editNumeroImballi, aperto && Modificabile());
    if (!aperto) {
        m_numeroImballi = Decimal(0);
        Mostra(m_editNumeroImballi, m_numeroImballi);
    }
}

// Takes the tare off the gross weight: 100 gross with 10 packages of 0.5 gives 100 - 10 * 0.5 =
// 95. An edit that refuses its content leaves the last accepted value in the field, so the result
// is still computed from numbers.
void CDlgVoceDocumentoMagaFrutta::CalcolaQuantitaNetta() {
    if (m_editNumeroImballi->Refusal().isEmpty())
        m_numeroImballi = m_editNumeroImballi->Get_Number();
    if (m_editQuantitaLorda->Refusal().isEmpty())
        m_quantitaLorda = m_editQuantitaLorda->Get_Number();
    m_quantita = m_quantitaLorda - m_numeroImballi * m_pesoImballo;
    Mostra(m_editQuantita, m_quantita);
    OnChangeVocedocQuantita();
}

// The net quantity comes first because CalcolaTotali works out the applied margin from m_quantita.
void CDlgVoceDocumentoMagaFrutta::OnChangeQuantitaLordaONumeroImballi() {
    CalcolaQuantitaNetta();
    CalcolaTotali();
}

void CDlgVoceDocumentoMagaFrutta::OnSelchangeTipoImballo() {
    // Id and weight must be stored first: the next step tests the id and the calculation uses the
    // weight. Choosing the empty item also zeroes the packages, so the net becomes the gross.
    MemorizzaImballo();
    AbilitaNumeroImballi(!m_strIdImballo.isEmpty());
    CalcolaQuantitaNetta();
    CalcolaTotali();
}

void CDlgVoceDocumentoMagaFrutta::OnSelezImballo() {
    CDlgListaImballi lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    const bool scelto = lista.DoModal() == IDOK;
    // The current choice is saved before CaricaImballi clears the combo. The list is read again
    // even when the dialog is cancelled, and the id picked there, if any, then replaces the saved
    // one.
    MemorizzaImballo();
    CaricaImballi();
    if (scelto)
        m_strIdImballo = lista.GetId();
    AbilitaNumeroImballi(!m_strIdImballo.isEmpty());
    SelezionaImballo();
    // Needed even when the packaging is the same, since the reloaded list may hold another weight
    // for it.
    CalcolaQuantitaNetta();
    CalcolaTotali();
}

bool CDlgVoceDocumentoMagaFrutta::OnEventPreLoad() {
    if (!CDlgVoceDocumentoMagazzino::OnEventPreLoad())
        return false;
    CaricaImballi();
    m_editQuantitaLorda->Init(Decimal(0), m_nPrecisioneQuantita, false);
    // Precision 0: packages are counted in whole numbers.
    m_editNumeroImballi->Init(Decimal(0), 0, false);
    return true;
}

bool CDlgVoceDocumentoMagaFrutta::OnEventPostLoad() {
    if (!CDlgVoceDocumentoMagazzino::OnEventPostLoad())
        return false;
    // An index of 0 or -1 locks the count through Apri and not through AbilitaNumeroImballi, which
    // would reset it to 0.
    SelezionaImballo();
    // A packaging no longer listed keeps the loaded packages, locked.
    if (m_cmbImballo->currentIndex() <= 0)
        Apri(m_editNumeroImballi, false);
    return true;
}

void CDlgVoceDocumentoMagaFrutta::DoDataExchange(CDataExchange* pDX) {
    CDlgVoceDocumentoMagazzino::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        Mostra(m_editQuantitaLorda, m_quantitaLorda);
        Mostra(m_editNumeroImballi, m_numeroImballi);
        return;
    }
    for (auto [edit, value] : {std::pair<CDecimalNumEdit*, Decimal*>{m_editQuantitaLorda, &m_quantitaLorda},
                               {m_editNumeroImballi, &m_numeroImballi}}) {
        pDX->PrepareEditCtrl(edit);
        if (!edit->Refusal().isEmpty())
            pDX->Fail(edit->Refusal());
        // The field is overwritten just when the edit differs from its rounded value. With 2
        // decimals, a stored 10.126 shown rounded and left untouched stays 10.126 instead of
        // losing its last digit.
        if (edit->Get_Number() != Rounded(*value, edit->Get_Precision()))
            *value = edit->Get_Number();
    }
}

// On 'A' and 'B' rows the net quantity is locked because it is derived, and the count opens when a
// packaging is set. An 'R' row locks the quantities and the packaging; for other types the state
// set by the base stands.
void CDlgVoceDocumentoMagaFrutta::AbilitaControlliTipoRiga(char tipo) {
    CDlgVoceDocumentoMagazzino::AbilitaControlliTipoRiga(tipo);
    const bool m = Modificabile();
    if (tipo == 'A' || tipo == 'B') {
        Apri(m_editQuantita, false);
        Apri(m_editQuantitaLorda, m);
        Apri(m_cmbImballo, m);
        Apri(m_btnSelezImballo, m);
        Apri(m_editNumeroImballi, m && !m_strIdImballo.isEmpty());
    } else if (tipo == 'R') {
        for (QWidget* w : std::initializer_list<QWidget*>{m_editQuantita, m_editQuantitaLorda, m_editNumeroImballi,
                                                          m_cmbImballo, m_btnSelezImballo})
            Apri(w, false);
    }
}

void CDlgVoceDocumentoMagaFrutta::InizializzaControlliTipoRiga(char tipo) {
    CDlgVoceDocumentoMagazzino::InizializzaControlliTipoRiga(tipo);
    if (tipo != 'R')
        return;
    // Selecting from code does not run OnSelchangeTipoImballo, so the fields and the edits are
    // reset by hand below.
    m_cmbImballo->setCurrentIndex(0);
    m_strIdImballo.clear();
    m_numeroImballi = Decimal(0);
    m_quantitaLorda = Decimal(1);
    m_pesoImballo = Decimal(0);
    Mostra(m_editNumeroImballi, m_numeroImballi);
    Mostra(m_editQuantitaLorda, m_quantitaLorda);
}

void CDlgVoceDocumentoMagaFrutta::FromDialogToDomain(CDomainVoceDocumento& voce) {
    CDlgVoceDocumentoMagazzino::FromDialogToDomain(voce);
    voce.Set_ID_IMBALLO(m_strIdImballo);
    // The count passes through text. It is rounded to 0 decimals first because toLongLong returns
    // 0 for text with a fractional part.
    voce.Set_NUMERO_IMBALLI(long(Rounded(m_numeroImballi, 0).ToString(LOCALE_INVARIANT).toLongLong()));
    voce.Set_PESO_IMBALLO(Rounded(m_pesoImballo, m_nPrecisioneQuantita));
    voce.Set_QUANTITA_LORDA(Rounded(m_quantitaLorda, m_nPrecisioneQuantita));
}

// Fills the fields alone; the edits follow in DoDataExchange and the combo in SelezionaImballo.
void CDlgVoceDocumentoMagaFrutta::FromDomainToDialog(const CDomainVoceDocumento& voce) {
    CDlgVoceDocumentoMagazzino::FromDomainToDialog(voce);
    m_strIdImballo = voce.Get_ID_IMBALLO();
    m_pesoImballo = voce.Get_PESO_IMBALLO();
    m_numeroImballi = Decimal(voce.Get_NUMERO_IMBALLI());
    m_quantitaLorda = voce.Get_QUANTITA_LORDA();
}
