/*
 * Gives the invoicing cart its column table, its number texts and the round trip between list rows
 * and the line editor. Each column carries a small function that turns a line into cell text, and
 * the COL_ indexes are positions in that table. Adding, showing and editing share one path: an
 * editor of the kind named by the virtual Editor() is opened, lines travel in a set made by the
 * virtual NuoveRighe(), and accepted lines are written back through the base cart's row overloads.
 * Derived carts override those virtuals and keep the path.
 */
#include "warehouse/documents/CChildDlgCarrelloFatturazione.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/IDlgVoceDocumento.h"

#include <array>
#include <cstdint>

IMPLEMENT_DYNAMIC(CChildDlgCarrelloFatturazione, CChildDlgCarrello)

namespace invoicing_cart {

using Voce = CDomainVoceDocumento;
using Testo = std::function<QString(const Voce&)>;

// Asked by nearly every cell of a row: a plain look at the one-letter type.
bool riferimento(const Voce& v) {
    const QString& tipo = v.Get_TIPO();
    return tipo.size() == 1 && tipo.front() == u'R';
}

// A reference line shows only its description, type and notes.
Testo numeroDi(const Decimal& (Voce::*get)() const) {
    // The getter is held as a member pointer, so it must return a const reference to fit this
    // type. A getter with another return type needs its own lambda in the table.
    return [get](const Voce& v) {
        return riferimento(v) ? QString() : CChildDlgCarrelloFatturazione::Numero((v.*get)());
    };
}

Testo testoDi(const QString& (Voce::*get)() const) {
    return [get](const Voce& v) { return riferimento(v) ? QString() : (v.*get)(); };
}

// The format comes before the width here but after it in SColonna, so the two integers change
// places on the way. Both are plain ints, and the compiler would not notice a mix-up.
CChildDlgCarrello::SColonna colonna(const char* titolo, int formato, int larghezza, int tipo, Testo testo,
                                    bool visibile = true, bool rimovibile = true) {
    return {QString::fromUtf8(titolo), larghezza, formato, tipo, visibile, rimovibile, std::move(testo)};
}

} // namespace invoicing_cart

CChildDlgCarrelloFatturazione::CChildDlgCarrelloFatturazione(QWidget* parent, CDatabase* database,
                                                             CDomainDocumento* documento)
    : CChildDlgCarrello(parent, database, documento) {}

CChildDlgCarrelloFatturazione::~CChildDlgCarrelloFatturazione() = default;

QString CChildDlgCarrelloFatturazione::Numero(const Decimal& valore) {
    // Every number cell of every row goes through here. A mantissa of 64 bits (any amount a
    // line holds) is written with 64-bit arithmetic, exactly as ToString2 writes it, and the
    // texts of recent values are shared (a document repeats its zeros, rates and prices).
    if (valore.Hi32 != 0)
        return valore.ToString2(LOCALE_INVARIANT, false);
    // One slot per cached text: the mantissa, scale and sign form the key. The scale belongs to it
    // because 15 with scale 1 is "1.5" while 150 with scale 2 is "1.50".
    struct SUltimo {
        std::uint64_t mantissa = 0;
        std::uint8_t scala = 0;
        std::uint8_t segno = 0;
        QString testo;
    };
    // Each thread has its own table, so no lock is needed.
    thread_local std::array<SUltimo, 64> ultimi;
    // The sign counts only for a nonzero mantissa, so a negative zero shares the slot of plain
    // zero and is written without a minus.
    const std::uint8_t segno = valore.Lo64 != 0 ? (valore.sign & DECIMAL_NEG) : 0;
    // The multiplication spreads nearby values, and the shift by 58 keeps the top 6 bits, which
    // gives an index from 0 to 63. A different array size needs a different shift.
    SUltimo& ultimo = ultimi[((valore.Lo64 + valore.scale) * 0x9E3779B97F4A7C15ull) >> 58];
    // A slot not yet filled has the same key as a zero of scale 0. The null test tells them apart,
    // since a stored text holds at least one digit.
    if (!ultimo.testo.isNull() && ultimo.mantissa == valore.Lo64 && ultimo.scala == valore.scale &&
        ultimo.segno == segno)
        return ultimo.testo;
    const int scala = valore.scale;
    char cifre[32];
    int n = 0;
    // Digits are stored with the least significant first: 1250 gives 0, 5, 2, 1. A zero mantissa
    // stores none here and relies on the padding below.
    for (std::uint64_t m = valore.Lo64; m != 0; m /= 10)
        cifre[n++] = char(m % 10);
    // Pads with zeros until one digit stands before the point: 5 with scale 2 becomes 5, 0, 0 and
    // is written as "0.05".
    while (n < scala + 1)
        cifre[n++] = 0;
    const bool meno = (valore.sign & DECIMAL_NEG) != 0 && valore.Lo64 != 0;
    const int intere = n - scala;
    // The length must match exactly what the loops below write, because the buffer starts
    // uninitialized. For 1250 with scale 2 it is 0 + 2 + 3 = 5 characters, "12.50".
    QString testo((meno ? 1 : 0) + intere + (scala > 0 ? scala + 1 : 0), Qt::Uninitialized);
    QChar* o = testo.data();
    if (meno)
        *o++ = u'-';
    for (int i = n - 1; i >= scala; --i)
        *o++ = QChar(char16_t(u'0' + cifre[i]));
    if (scala > 0) {
        *o++ = u'.';
        for (int i = scala - 1; i >= 0; --i)
            *o++ = QChar(char16_t(u'0' + cifre[i]));
    }
    // The newest value takes over the slot, so a collision costs only a recalculation. QString
    // shares its data, so the slot and the caller hold the same text.
    ultimo = {valore.Lo64, valore.scale, segno, testo};
    return testo;
}

// The order of this list is the contract behind the COL_ indexes. The warehouse carts append their
// own columns from index 26, so a column inserted or removed here shifts their constants too.
std::vector<CChildDlgCarrello::SColonna> CChildDlgCarrelloFatturazione::ColonneFatturazione() {
    using namespace invoicing_cart;
    constexpr int L = LVCFMT_LEFT;
    constexpr int R = LVCFMT_RIGHT;
    constexpr int C = LVCFMT_CENTER;
    constexpr int T = CDorvoListColumnInfo::eText;
    constexpr int N = CDorvoListColumnInfo::eDecimal;
    constexpr int E = CDorvoListColumnInfo::eEuro;
    constexpr int P = CDorvoListColumnInfo::ePercent;
    return {
        colonna("Cod. Articolo", L, 90, T, testoDi(&Voce::Get_ID_ARTICOLO)),
        colonna("Descrizione", L, 190, T, [](const Voce& v) { return v.Get_DESCRIZIONE(); }),
        colonna("UM", C, 30, T, testoDi(&Voce::Get_UM)),
        colonna("PzXc", R, 55, T, testoDi(&Voce::Get_PZ_X_CONF)),
        colonna("Prezzo", R, 82, E, numeroDi(&Voce::Get_PREZZO_PZ)),
        colonna("Prezzo (i.i.)", R, 82, E, numeroDi(&Voce::Get_PREZZO_PZ_IVATO)),
        colonna("Qt", R, 60, N, numeroDi(&Voce::Get_QUANTITA)),
        colonna("Qt OM", R, 60, N, numeroDi(&Voce::Get_QUANTITA_OMAGGIO)),
        colonna("Qt OM Pagata", R, 60, N, numeroDi(&Voce::Get_QUANTITA_OMAGGIO_PAGATA)),
        colonna("QtEv", R, 60, N, numeroDi(&Voce::Get_QUANTITA_EVASA)),
        colonna("QtdaEv", R, 60, N, numeroDi(&Voce::Get_QUANTITA_DA_EVADERE)),
        colonna("Imponibile", R, 90, E,
                [](const Voce& v) {
                    return riferimento(v) ? QString() : Numero(v.Get_TOTALE_IMPONIBILE_NOSCONTOEXTRA());
                }),
        colonna("Cod.IVA", L, 60, T, testoDi(&Voce::Get_ID_IVA)),
        colonna("IVA %", R, 50, P, numeroDi(&Voce::Get_ALIQUOTA_IVA)),
        colonna("Sc. 1", C, 55, P, numeroDi(&Voce::Get_SCONTO1)),
        colonna("Sc. 2", C, 55, P, numeroDi(&Voce::Get_SCONTO2)),
        colonna("Sc. 3", C, 55, P, numeroDi(&Voce::Get_SCONTO3)),
        colonna("Sc. 4", C, 55, P, numeroDi(&Voce::Get_SCONTO4)),
        colonna("Sc. IVA", C, 50, T,
                [](const Voce& v) {
                    return riferimento(v)       ? QString()
                           : v.Get_SCONTA_IVA() ? QStringLiteral("Si")
                                                : QStringLiteral("No");
                }),
        colonna("Provv. %", C, 55, P, numeroDi(&Voce::Get_PROVVIGIONE)),
        colonna("Sconto", C, 30, T, testoDi(&Voce::Get_ID_SCONTO), false, false),
        colonna("Listino", C, 30, T, testoDi(&Voce::Get_ID_LISTINO), false, false),
        colonna("T", C, 30, T, [](const Voce& v) { return v.Get_TIPO(); }),
        colonna(
            "Note", L, 0, T, [](const Voce& v) { return v.Get_NOTE(); }, false, false),
        colonna("C. UM", R, 0, N, numeroDi(&Voce::Get_COEFFICIENTE_UM), false, false),
        colonna("Prezzo completo", R, 0, E, numeroDi(&Voce::Get_PREZZO_COMPLETO), false, false),
    };
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloFatturazione::Colonne() const {
    // Built on the first call and then shared by every cart using this version, so nothing in it
    // may depend on one instance.
    static const std::vector<SColonna> colonne = ColonneFatturazione();
    return colonne;
}

BOOL CChildDlgCarrelloFatturazione::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

CDomainVoceDocumento* CChildDlgCarrelloFatturazione::GetNuovaVoceDocumento() {
    // The caller takes over the new line; the methods below release theirs with Delete() once it
    // has been added to a set.
    return new CDomainVoceDocumentoMagazzino(GetDatabase());
}

CDomainDettaglioDocumento* CChildDlgCarrelloFatturazione::NuoveRighe() const {
    return new CDomainDettaglioDocumentoMagazzino(GetDatabase());
}

CProcessRicercaArticolo* CChildDlgCarrelloFatturazione::NewProcessRicercaArticolo() {
    return new CProcessRicercaArticoloMagazzino(this, GetDatabase());
}

CProcessGeneraVoceDocumentoDaArticolo*
CChildDlgCarrelloFatturazione::NewProcessGeneraVoceDocumentoDaArticolo() {
    return new CProcessGeneraVoceDocumentoMagazzinoDaArticolo(this, GetDatabase());
}

// Keeps values beside the cell text: the line's ID under the type column and the VAT discount flag
// under its own column. A reference line leaves both unwritten.
void CChildDlgCarrelloFatturazione::ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) {
    if (invoicing_cart::riferimento(voce))
        return;
    m_List->SetItemData(riga, COL_TIPO, DWORD(voce.Get_ID()));
    m_List->SetItemData(riga, COL_SCONTA_IVA, DWORD(voce.Get_SCONTA_IVA()));
}

void CChildDlgCarrelloFatturazione::CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) {
    // The base goes first, so that ApplicaConfezione works on a line already built from the row.
    CChildDlgCarrello::CostruisciRigaDallaLista(riga, voce);
    ApplicaConfezione(riga, voce);
}

void CChildDlgCarrelloFatturazione::AggiornaColonne() {
    // The last index is 25, so the list must already have at least 26 columns before they can be
    // addressed.
    if (!m_List || m_List->GetColumnCount() <= COL_PREZZO_COMPLETO)
        return;
    m_List->SetColumnVisible(COL_PREZZO_IVATO, FALSE);
    m_List->SetColumnVisible(COL_ID_IVA, FALSE);
    // Without a database the count is 4, which leaves the discount columns untouched.
    const int sconti =
        GetDatabase() ? CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/sconti/numero"))
                      : 4;
    // With a count of 2 the loop runs over columns 16 and 17, hiding the third and fourth
    // discount; with 0 it hides all four. A negative count changes nothing.
    if (sconti >= 0 && sconti < 4)
        for (int c = COL_SCONTO1 + sconti; c <= COL_SCONTO4; ++c) {
            m_List->SetColumnVisible(c, FALSE);
            m_List->SetColumnRemovable(c, FALSE);
        }
    m_List->SetColumnVisible(COL_PROVVIGIONE, FALSE);
    m_List->SetColumnRemovable(COL_PROVVIGIONE, FALSE);
    m_List->SetColumnVisible(COL_QTA_OMAGGIO, m_bOmaggiAvanzati);
    m_List->SetColumnRemovable(COL_QTA_OMAGGIO, m_bOmaggiAvanzati);
    m_List->SetColumnVisible(COL_QTA_OMAGGIO_PAGATA, FALSE);
    m_List->SetColumnRemovable(COL_QTA_OMAGGIO_PAGATA, FALSE);
    // The two fulfilment quantities show only for an order; a cart without a document counts as
    // not being one.
    const bool ordine = m_pDocumento && m_pDocumento->Get_CAUSALE().IsOrdine();
    m_List->SetColumnVisible(COL_QTA_EVASA, ordine);
    m_List->SetColumnVisible(COL_QTA_DA_EVADERE, ordine);
}

// --- The line editor -----------------------------------------------------------------------

int CChildDlgCarrelloFatturazione::AggiungiRiga() {
    std::unique_ptr<IDlgVoceDocumento> editor = ApriEditor(Editor(), eOperationInsert);
    if (!editor)
        return -1;
    // Code and lock are set before DoModal, which returns only when the editor is closed.
    editor->SetCodice(m_strCodice);
    if (m_bModalitaCarrello)
        editor->LockSelezCodArticolo(1);
    if (editor->DoModal() != IDOK)
        return -1;
    std::unique_ptr<CDomainDettaglioDocumento> righe(NuoveRighe());
    editor->GetRighe(*righe);
    // Promotions are tried only when the document's reason has F_LISTINO equal to 1. They run
    // before the insertion loop because they receive the set that the loop then reads.
    const bool promozione =
        m_pDocumento && m_pDocumento->Get_CAUSALE().Get_F_LISTINO() == 1 && ApplicaPromozioni(*righe);
    int ultima = -1;
    for (int i = 0; i < righe->GetSize(); ++i) {
        // The overload with a line comes from the base cart, made visible by the using declaration
        // in the header.
        const int riga = AggiungiRiga(-1, righe->GetAt(i), false);
        // A line that gets no row is skipped and the others still go in. The result is the last
        // row obtained, or -1 if there was none.
        if (riga < 0)
            continue;
        if (promozione)
            m_List->SetItemBkColor(riga, COL_CODICE, COLORE_PROMOZIONE);
        ultima = riga;
    }
    return ultima;
}

int CChildDlgCarrelloFatturazione::EditorSuRighe(IDlgVoceDocumento& editor,
                                                 const CDomainDettaglioDocumento& righe) {
    // The dialog is filled from the first line before it receives the whole set. The set is passed
    // by pointer, so the caller keeps it alive until the modal call ends.
    if (righe.GetSize() > 0)
        editor.FromDomainToDialog(righe.GetAt(0));
    // A refused set is reported as a cancel, so callers need only test for IDOK.
    if (!editor.SetRighe(&righe))
        return IDCANCEL;
    return editor.DoModal();
}

void CChildDlgCarrelloFatturazione::MostraRiga(int riga) {
    if (!GetVoceRiga(riga))
        return;
    std::unique_ptr<IDlgVoceDocumento> editor = ApriEditor(Editor(), eOperationView);
    if (!editor)
        return;
    std::unique_ptr<CDomainDettaglioDocumento> righe(NuoveRighe());
    CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
    CostruisciRigaDallaLista(riga, voce);
    righe->Add(voce, false);
    voce->Delete();
    // The answer is dropped: viewing writes nothing back to the list.
    EditorSuRighe(*editor, *righe);
}

int CChildDlgCarrelloFatturazione::ModificaRiga(int riga) {
    if (!GetVoceRiga(riga))
        return -1;
    std::unique_ptr<IDlgVoceDocumento> editor = ApriEditor(Editor(), eOperationModify);
    if (!editor)
        return -1;
    std::unique_ptr<CDomainDettaglioDocumento> righe(NuoveRighe());
    // The editor works on a new line rebuilt from the row, not on the row's own object, so
    // cancelling leaves the row as it was.
    CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
    CostruisciRigaDallaLista(riga, voce);
    righe->Add(voce, false);
    voce->Delete();
    if (EditorSuRighe(*editor, *righe) != IDOK)
        return -1;
    std::unique_ptr<CDomainDettaglioDocumento> nuove(NuoveRighe());
    editor->GetRighe(*nuove);
    // An editor that returns no lines also leaves the row unchanged, and -1 tells the caller so.
    if (nuove->GetSize() == 0)
        return -1;
    for (int i = 0; i < nuove->GetSize(); ++i)
        ModificaRiga(riga, nuove->GetAt(i));
    return riga;
}
