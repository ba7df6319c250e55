/*
 * Holds the descriptions from which the common lists and forms of the warehouse reference tables
 * are built: the record class and its bindings, the columns, the fields and the choices for
 * refreshing, deleting and reporting errors. A table function builds its description on the first
 * call and returns the same constant object afterwards. Most start from a helper that fills the
 * shared part and then override what differs, so the order matters: an override must follow the
 * helper call. Several settings are column positions counted from zero and must be changed
 * together with the column list. All() gathers the addresses of these same objects.
 */
#include "warehouse/tables/WarehouseTables.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "warehouse/CAspettoBeniSet.h"
#include "warehouse/CCartaCreditoSet.h"
#include "warehouse/CCausaleTrasportoSet.h"
#include "warehouse/CColoreSet.h"
#include "warehouse/CImballoSet.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/CMezzoTrasportoSet.h"
#include "warehouse/CPortoMerciSet.h"
#include "warehouse/CStagioneSet.h"
#include "warehouse/CStatoOrdineSet.h"
#include "warehouse/CTessutoSet.h"
#include "warehouse/CTrasportoSet.h"
#include "warehouse/CUnitaMisuraSet.h"
#include "warehouse/CVettoreSet.h"

namespace {

// Turns a record class into a plain function whose address fits SRefTable::makeSet, so a
// description can create its recordset without naming the type. TSet must derive from CRecordset
// and accept a database pointer. The object comes from new, so whoever calls through the pointer
// has to dispose of it.
template <class TSet> CRecordset* MakeSet(CDatabase* database) {
    return new TSet(database);
}

// These strings are constructed when the program starts, and the descriptions copy them on first
// use. A table function must therefore not be called from the static initialiser of another source
// file, which might run before them.
const QString kCodice = QStringLiteral("Codice");
const QString kDescrizione = QStringLiteral("Descrizione");
// The column name in the database, in capitals; kDescrizione above is the title the user reads.
// Swapping the two would still compile, since both are QString.
const QString kDESCRIZIONE = QStringLiteral("DESCRIZIONE");
const QString kID = QStringLiteral("ID");
// The %1 is the placeholder of QString::arg and must survive any change of the wording, or the
// question no longer names the element.
const QString kAskCode = QStringLiteral("Eliminare l'elemento con codice %1?");

// The values are given by position: title, width, alignment, type, source. The cell kind is left
// out and keeps the default of SColumn.
SRefTable::SColumn Text(const QString& title, int width, const QString& source) {
    return {title, width, LVCFMT_LEFT, CDorvoListColumnInfo::eText, source};
}

// Differs from Text in the integer type and in reading the cell as a long. The alignment stays
// left, so the IVA till code, which is aligned right, is spelled out by hand.
SRefTable::SColumn Number(const QString& title, int width, const QString& source) {
    return {title, width, LVCFMT_LEFT, CDorvoListColumnInfo::eInteger, source, SRefTable::eCellLong};
}

// The colour is set by name because the field kind stands before it in the structure; leaving the
// kind out keeps its default. A field that needs another kind is written as a braced list instead.
SRefTable::SField Field(const QString& label, const QString& column, int maxLength, int id,
                        SRefTable::EColour colour = SRefTable::eNoColour) {
    SRefTable::SField f{label, column, maxLength, id};
    f.colour = colour;
    return f;
}

// The source is fixed to the column ID, so this helper does not suit a table whose key has another
// name, such as IVA with CODICE. The code can be typed for a new row but is read-only on modify,
// which keeps the key of an existing row unchanged; the two flags settle the tab order and the
// capitals.
SRefTable::SField CodeField(const QString& label, int maxLength, int id, bool outOfTabOrder, bool upper) {
    SRefTable::SField f{label, kID, maxLength, id};
    f.readOnlyInModify = true;
    f.outOfTabOrderInModify = outOfTabOrder;
    f.upperCase = upper;
    return f;
}

// The head of a table's description: what it stores and how a new row gets its key, how it is
// read, its list and its form, and the list column the sort mark starts on.
SRefTable Described(const QString& table, SRefTable::EKey key, CRecordset* (*makeSet)(CDatabase*),
                    QList<SRefTable::SBinding> bindings, UINT listTemplate, const QString& listCaption,
                    UINT formTemplate, const QString& formCaption, int markColumn,
                    SRefTable::ESortMark sortMark) {
    // Settings not assigned here keep the defaults of SRefTable. Columns, fields and the delete
    // question are among them, so the caller must supply these itself.
    SRefTable t;
    t.table = table;
    t.key = key;
    t.makeSet = makeSet;
    // The list was passed by value, so moving it avoids a second copy; bindings must not be read
    // after this line.
    t.bindings = std::move(bindings);
    t.listTemplate = listTemplate;
    t.listCaption = listCaption;
    t.formTemplate = formTemplate;
    t.formCaption = formCaption;
    t.markColumn = markColumn;
    t.sortMark = sortMark;
    return t;
}

// A table of a database key and one description, listed with its code.
SRefTable CodeAndDescription(const QString& table, CRecordset* (*makeSet)(CDatabase*),
                             QList<SRefTable::SBinding> bindings, UINT listTemplate,
                             const QString& listCaption, UINT formTemplate, const QString& formCaption,
                             int fieldId, int fieldLength, const QString& question) {
    // The 1 puts the sort mark on the description, which is the second of the two columns set
    // next.
    SRefTable t = Described(table, SRefTable::eDatabaseKey, makeSet, std::move(bindings), listTemplate,
                            listCaption, formTemplate, formCaption, 1, SRefTable::eKeep);
    t.columns = {Number(kCodice, 50, kID), Text(kDescrizione, 240, kDESCRIZIONE)};
    t.fields = {Field(kDescrizione, kDESCRIZIONE, fieldLength, fieldId, SRefTable::eMandatory)};
    t.deleteQuestion = question;
    // The question quotes column 1, so the user sees the description and not the numeric key. For
    // the transport reasons, a row "Vendita" gives: Eliminare la causale trasporto "Vendita"?
    t.questionColumn = 1;
    return t;
}

// A fashion code table: a typed upper-case code of ten characters and a description.
SRefTable FashionCode(const QString& table, CRecordset* (*makeSet)(CDatabase*),
                      QList<SRefTable::SBinding> bindings, UINT listTemplate, const QString& listCaption,
                      UINT formTemplate, const QString& formCaption, int codeId, int descriptionId) {
    // The user types the key, so there is no number from the database; CodeField below locks it
    // once the row exists.
    SRefTable t = Described(table, SRefTable::eTypedCode, makeSet, std::move(bindings), listTemplate,
                            listCaption, formTemplate, formCaption, 1, SRefTable::eKeep);
    t.columns = {Text(kCodice, 70, kID), Text(kDescrizione, 350, kDESCRIZIONE)};
    // Built apart from the field list because Field has no parameter for capitals; the flag must
    // be set before the copy into t.fields.
    SRefTable::SField description = Field(kDescrizione, kDESCRIZIONE, 252, descriptionId);
    description.upperCase = true;
    // The first true takes the code out of the tab order on modify, where it is read-only anyway;
    // the second puts it in capitals. A code typed as "ros" is thus handled as "ROS".
    t.fields = {CodeField(kCodice, 10, codeId, true, true), description};
    // From here on come the choices the fashion tables share. Colore() replaces some of them after
    // the call, so a change here does not reach colours for refresh, listError, missingUpdate or
    // sortMark.
    t.refresh = SRefTable::eOwnRow;
    t.showAfter = SRefTable::eShowReselect;
    t.deleteQuestion = kAskCode;
    t.checksSelection = true;
    t.listError = SRefTable::eExplained;
    t.formError = SRefTable::eInformation;
    t.missingUpdate = SRefTable::eMissingSilent;
    t.choiceTextColumn = 1;
    return t;
}

} // namespace

namespace WarehouseTables {

const SRefTable& Iva() {
    // The lambda runs once, on the first call, and C++ guarantees this even when several threads
    // arrive together. The inner t is a local that is filled step by step; the outer one is
    // constant from then on.
    static const SRefTable t = [] {
        // The list caption packs three forms between slashes, here the singular, the plural and
        // the article "un'". The form caption is a single text, so the two strings are not
        // interchangeable.
        SRefTable t =
            Described(QStringLiteral("IVA"), SRefTable::eTypedCode, &MakeSet<CIvaSet>,
                      {REF_TEXT(CIvaSet, CODICE), REF_TEXT(CIvaSet, DESCRIZIONE), REF_TEXT(CIvaSet, ALIQUOTA),
                       REF_LONG(CIvaSet, CODICE_CASSA), REF_TEXT(CIvaSet, NOTE)},
                      8113, QStringLiteral("aliquota I.V.A./aliquote I.V.A./un'"), 8093,
                      QStringLiteral("aliquota IVA"), 0, SRefTable::eFixed);
        // The key of this table is CODICE and not ID, so it is named explicitly, and the code
        // column and field below are written out with the same name.
        t.keyColumn = QStringLiteral("CODICE");
        SRefTable::SColumn rate{QStringLiteral("Aliquota"),
                                70,
                                LVCFMT_RIGHT,
                                CDorvoListColumnInfo::ePercent,
                                QStringLiteral("ALIQUOTA"),
                                SRefTable::eCellDecimal};
        // The list column and the form field use the same precision setting, so the rate has the
        // same number of decimals in both; change the key in both places.
        rate.precisionKey = QStringLiteral("precisione/iva");
        SRefTable::SColumn till{QStringLiteral("Cod. cassa"),
                                70,
                                LVCFMT_RIGHT,
                                CDorvoListColumnInfo::eInteger,
                                QStringLiteral("CODICE_CASSA"),
                                SRefTable::eCellLong};
        // The order is relied on elsewhere: CDlgListaIva::OnEventSelect takes the rate from
        // position 2 and the note from position 4, and only when there are exactly five cells.
        t.columns = {Text(kCodice, 70, QStringLiteral("CODICE")), Text(kDescrizione, 150, kDESCRIZIONE), rate,
                     till, Text(QStringLiteral("Note"), 95, QStringLiteral("NOTE"))};
        SRefTable::SField code{kCodice, QStringLiteral("CODICE"), 6, 9062};
        code.readOnlyInModify = true;
        SRefTable::SField aliquota{QStringLiteral("Aliquota"), QStringLiteral("ALIQUOTA"), 0, 9061,
                                   SRefTable::eFieldPercentage};
        aliquota.precisionKey = QStringLiteral("precisione/iva");
        // The form has its own order, with the rate before the description, and is not tied to the
        // column positions. The till code is a digit field of length 1, so it holds one figure,
        // and like the note it is marked optional.
        t.fields = {code,
                    aliquota,
                    Field(kDescrizione, kDESCRIZIONE, 252, 9064),
                    {QStringLiteral("Cod. cassa"), QStringLiteral("CODICE_CASSA"), 1, 9063,
                     SRefTable::eFieldDigit, SRefTable::eOptional},
                    Field(QStringLiteral("Note"), QStringLiteral("NOTE"), 20, 8429, SRefTable::eOptional)};
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = kAskCode;
        t.checksSelection = true;
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eExplained;
        t.missingUpdate = SRefTable::eMissingWarn;
        // Position 1 is the description, so a choice is represented by its text and not by its
        // code.
        t.choiceTextColumn = 1;
        return t;
    }();
    return t;
}

const SRefTable& AspettoBeni() {
    static const SRefTable t = [] {
        // The helper supplies the key kind, the bindings and the single field; the settings after
        // it undo its two-column layout.
        SRefTable t = CodeAndDescription(
            QStringLiteral("ASPETTO_BENI"), &MakeSet<CAspettoBeniSet>,
            {REF_LONG(CAspettoBeniSet, ID), REF_TEXT(CAspettoBeniSet, DESCRIZIONE)}, 8099,
            QStringLiteral("aspetto bene/aspetti bene/un"), 8052, QStringLiteral("Aspetto Beni"), 9687, 252,
            QStringLiteral("Eliminare l'aspetto bene \"%1\"?"));
        // The code column is dropped below, leaving only position 0. The sort mark and the
        // question column both pointed to 1 and have to move with it, or they would name a column
        // that does not exist.
        t.markColumn = 0;
        t.sortMark = SRefTable::eFixed;
        t.columns = {Text(kDescrizione, 312, kDESCRIZIONE)};
        t.questionColumn = 0;
        t.missingUpdate = SRefTable::eMissingEditError;
        return t;
    }();
    return t;
}

const SRefTable& CartaCredito() {
    static const SRefTable t = [] {
        // Filled by hand and not through Described, so the sort mark and its column are not
        // assigned and keep their defaults. The key is of the identity kind, unlike the tables
        // built by CodeAndDescription.
        SRefTable t;
        t.table = QStringLiteral("CARTA_CREDITO");
        t.key = SRefTable::eIdentityKey;
        t.makeSet = &MakeSet<CCartaCreditoSet>;
        t.bindings = {REF_LONG(CCartaCreditoSet, ID), REF_TEXT(CCartaCreditoSet, DESCRIZIONE)};
        t.formTemplate = 7979;
        t.formCaption = QStringLiteral("carta di credito");
        t.fields = {Field(kDescrizione, kDESCRIZIONE, 252, 9839)};
        t.listTemplate = 8097;
        t.listCaption = QStringLiteral("carta di credito/carte di credito/una");
        t.columns = {Text(kDescrizione, 300, kDESCRIZIONE)};
        t.smallStrip = 7983;
        // A fixed image number is used for the rows, taken together with the small strip above;
        // document states instead name a database column for the icon.
        t.rowImage = 0;
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = QStringLiteral("Eliminare l'elemento <%1> ?");
        t.missingDeleteWarns = true;
        t.formError = SRefTable::eText;
        t.listError = SRefTable::eExplained;
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& CausaleTrasporto() {
    static const SRefTable t = [] {
        // Takes the helper's layout as it is, code and description with the question on the
        // description, and changes only the reaction to a missing row on update.
        SRefTable t = CodeAndDescription(
            QStringLiteral("CAUSALE_TRASPORTO"), &MakeSet<CCausaleTrasportoSet>,
            {REF_LONG(CCausaleTrasportoSet, ID), REF_TEXT(CCausaleTrasportoSet, DESCRIZIONE)}, 8103,
            QStringLiteral("causale di trasporto/causali di trasporto/una"), 8057,
            QStringLiteral("Causale Trasporto"), 8579, 252,
            QStringLiteral("Eliminare la causale trasporto \"%1\"?"));
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& Imballo() {
    static const SRefTable t = [] {
        // The weight is bound as text, while the column and the field below treat it as a decimal.
        SRefTable t = Described(
            QStringLiteral("IMBALLO"), SRefTable::eTypedCode, &MakeSet<CImballoSet>,
            {REF_TEXT(CImballoSet, ID), REF_TEXT(CImballoSet, DESCRIZIONE), REF_TEXT(CImballoSet, PESO)},
            8000, QStringLiteral("imballo/imballi/un"), 7994, QStringLiteral("imballo"), 1,
            SRefTable::eFixed);
        SRefTable::SColumn weight{QStringLiteral("Peso"), 100,
                                  LVCFMT_RIGHT,           CDorvoListColumnInfo::eDecimal,
                                  QStringLiteral("PESO"), SRefTable::eCellDecimal};
        // Same setting as for the form field below, so a weight is shown and entered with the
        // precision of quantities.
        weight.precisionKey = QStringLiteral("precisione/quantita");
        t.columns = {Text(kCodice, 70, kID), Text(kDescrizione, 350, kDESCRIZIONE), weight};
        SRefTable::SField peso{QStringLiteral("Peso"), QStringLiteral("PESO"), 0, 8339,
                               SRefTable::eFieldDecimal};
        peso.precisionKey = QStringLiteral("precisione/quantita");
        // The code has up to 6 characters and leaves the tab order on modify, but unlike the
        // fashion codes it is not put in capitals.
        t.fields = {CodeField(kCodice, 6, 8338, true, false), Field(kDescrizione, kDESCRIZIONE, 50, 8340),
                    peso};
        t.refresh = SRefTable::eRow;
        t.showAfter = SRefTable::eShowReselect;
        t.deleteQuestion = kAskCode;
        // Here the delete question is set to default to yes, which the other descriptions leave
        // alone; a quick Enter can therefore confirm.
        t.deleteDefaultYes = true;
        t.checksSelection = true;
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eInformation;
        t.missingUpdate = SRefTable::eMissingWarn;
        t.choiceTextColumn = 1;
        // Written as table and column: document rows refer to a packaging through ID_IMBALLO.
        // Another table that stores this key would be added to the list in the same form.
        t.otherUses = {QStringLiteral("VOCI_DOCUMENTO.ID_IMBALLO")};
        return t;
    }();
    return t;
}

const SRefTable& MezzoTrasporto() {
    static const SRefTable t = [] {
        // The description field is limited to 150 characters, against 252 in most of the tables;
        // the limit belongs to the form and should stay within the size of the database column.
        SRefTable t =
            CodeAndDescription(QStringLiteral("MEZZO_TRASPORTO"), &MakeSet<CMezzoTrasportoSet>,
                               {REF_LONG(CMezzoTrasportoSet, ID), REF_TEXT(CMezzoTrasportoSet, DESCRIZIONE)},
                               8115, QStringLiteral("mezzo di trasporto/mezzi di trasporto/un"), 8134,
                               QStringLiteral("Mezzo trasporto"), 9800, 150,
                               QStringLiteral("Eliminare il mezzo trasporto \"%1\"?"));
        t.showAfter = SRefTable::eShowReload;
        t.missingUpdate = SRefTable::eMissingEditError;
        t.choiceTextColumn = 1;
        return t;
    }();
    return t;
}

const SRefTable& PortoMerci() {
    static const SRefTable t = [] {
        // The key is of the generated kind, so the form asks only for the description and the list
        // shows no code. Position 0 is therefore right for the sort mark.
        SRefTable t = Described(QStringLiteral("PORTO"), SRefTable::eGeneratedKey, &MakeSet<CPortoMerciSet>,
                                {REF_LONG(CPortoMerciSet, ID), REF_TEXT(CPortoMerciSet, DESCRIZIONE)}, 8117,
                                QStringLiteral("porto merce/porti merce/un"), 8145,
                                QStringLiteral("porto merci"), 0, SRefTable::eKeep);
        t.columns = {Text(kDescrizione, 300, kDESCRIZIONE)};
        t.fields = {Field(kDescrizione, kDESCRIZIONE, 252, 9840)};
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = QStringLiteral("Eliminare l'elemento <%1> ?");
        t.missingDeleteWarns = true;
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& StatoOrdine() {
    static const SRefTable t = [] {
        SRefTable t = Described(
            QStringLiteral("STATO_ORDINE"), SRefTable::eGeneratedKey, &MakeSet<CStatoOrdineSet>,
            {REF_LONG(CStatoOrdineSet, ID), REF_TEXT(CStatoOrdineSet, NOME), REF_LONG(CStatoOrdineSet, ICONA),
             REF_LONG(CStatoOrdineSet, O_INVIO), REF_LONG(CStatoOrdineSet, O_RISPOSTA_DESTINATARIO),
             REF_LONG(CStatoOrdineSet, O_ACCETTAZIONE_RICHIEDENTE),
             REF_LONG(CStatoOrdineSet, O_STATO_AVANZAMENTO), REF_LONG(CStatoOrdineSet, O_APERTO_CHIUSO)},
            8127, QStringLiteral("stato documento/stati documento/uno"), 8158,
            QStringLiteral("stato documento"), 0, SRefTable::eKeep);
        // This table has no DESCRIZIONE; the text is NOME, which has to be named for the order,
        // the first column and the form field alike.
        t.order = QStringLiteral("NOME");
        // Starts from a left-aligned text column of width 100 and changes only how the cell is
        // read: a stored code is shown through the given texts.
        const auto codes = [](const QString& title, const QString& source, const QStringList& texts) {
            SRefTable::SColumn c = Text(title, 100, source);
            c.cell = SRefTable::eCellCodeText;
            c.codeTexts = texts;
            return c;
        };
        // The texts carry no codes beside them, so their position is what ties them to a value.
        // For O_APERTO_CHIUSO, position 0 is "Chiuso" and position 1 "Aperto"; inserting or
        // sorting texts would change the meaning of stored rows.
        t.columns = {
            Text(kDescrizione, 250, QStringLiteral("NOME")),
            codes(
                QStringLiteral("Stato avanzamento"), QStringLiteral("O_STATO_AVANZAMENTO"),
                {QStringLiteral("Non evaso"), QStringLiteral("Parzialmente evaso"), QStringLiteral("Evaso")}),
            codes(QStringLiteral("Apertura ordine"), QStringLiteral("O_APERTO_CHIUSO"),
                  {QStringLiteral("Chiuso"), QStringLiteral("Aperto")}),
            codes(QStringLiteral("Invio ordine"), QStringLiteral("O_INVIO"),
                  {QStringLiteral("Non Inviato"), QStringLiteral("Inviato")}),
            codes(QStringLiteral("Accettazione mittente"), QStringLiteral("O_ACCETTAZIONE_RICHIEDENTE"),
                  {QStringLiteral("Non accettato"), QStringLiteral("Accettato")}),
            codes(QStringLiteral("Risposta destinatario"), QStringLiteral("O_RISPOSTA_DESTINATARIO"),
                  {QStringLiteral("Senza risposta"), QStringLiteral("Parzialmente accettato"),
                   QStringLiteral("Accettato"), QStringLiteral("Rifiutato")}),
        };
        // The icon comes from the row itself, through the bound ICONA column, and strips are given
        // for both the small and the large size.
        t.iconColumn = QStringLiteral("ICONA");
        t.smallStrip = 11327;
        t.largeStrip = 11326;
        // Only the name is described as a field. The icon and the five state codes are bound and
        // listed, but are not offered for editing through this list.
        t.fields = {Field(kDescrizione, QStringLiteral("NOME"), 252, 9643, SRefTable::eMandatory)};
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = QStringLiteral("Eliminare lo stato \"%1\"?");
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        t.choiceTextColumn = 0;
        return t;
    }();
    return t;
}

const SRefTable& Trasporto() {
    static const SRefTable t = [] {
        // The caption repeats the same words for singular and plural, because the three parts
        // between the slashes must all be present.
        SRefTable t = CodeAndDescription(QStringLiteral("TRASPORTO"), &MakeSet<CTrasportoSet>,
                                         {REF_LONG(CTrasportoSet, ID), REF_TEXT(CTrasportoSet, DESCRIZIONE)},
                                         8130, QStringLiteral("cura del trasporto/cura del trasporto/una"),
                                         8162, QStringLiteral("Trasporto"), 9685, 150,
                                         QStringLiteral("Eliminare il trasporto \"%1\"?"));
        // These three settings match those of MezzoTrasporto(); the helper does not set them, so
        // they are repeated in both functions.
        t.showAfter = SRefTable::eShowReload;
        t.missingUpdate = SRefTable::eMissingEditError;
        t.choiceTextColumn = 1;
        return t;
    }();
    return t;
}

const SRefTable& UnitaMisura() {
    static const SRefTable t = [] {
        SRefTable t =
            Described(QStringLiteral("UNITA_MISURA"), SRefTable::eTypedCode, &MakeSet<CUnitaMisuraSet>,
                      {REF_TEXT(CUnitaMisuraSet, ID), REF_TEXT(CUnitaMisuraSet, DESCRIZIONE)}, 8131,
                      QStringLiteral("unità di misura/unità di misura/una"), 8163,
                      QStringLiteral("Unità di misura"), 1, SRefTable::eKeep);
        t.columns = {Text(kCodice, 80, kID), Text(kDescrizione, 220, kDESCRIZIONE)};
        // Both flags are false: the code stays in the tab order and keeps the case as typed, so
        // "kg" is not turned into "KG". It is still read-only on modify, and has at most 3
        // characters.
        t.fields = {CodeField(QStringLiteral("Codice:"), 3, 8765, false, false),
                    Field(kDescrizione, kDESCRIZIONE, 255, 9690)};
        t.refresh = SRefTable::eOwnRow;
        t.showAfter = SRefTable::eShowReselect;
        t.deleteQuestion = kAskCode;
        t.listError = SRefTable::eExplained;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& Vettore() {
    static const SRefTable t = [] {
        // The key comes from the database and is bound, but no column shows it; the user tells
        // carriers apart by the company name.
        SRefTable t = Described(QStringLiteral("VETTORE"), SRefTable::eDatabaseKey, &MakeSet<CVettoreSet>,
                                {REF_LONG(CVettoreSet, ID), REF_TEXT(CVettoreSet, RAGIONE_SOCIALE),
                                 REF_TEXT(CVettoreSet, INDIRIZZO), REF_TEXT(CVettoreSet, PARTITA_IVA),
                                 REF_TEXT(CVettoreSet, TELEFONO)},
                                8132, QStringLiteral("vettore/vettori/un"), 8164, QStringLiteral("Vettore"),
                                0, SRefTable::eKeep);
        // Matches column 0 below, where the sort mark starts; changing one without the other would
        // put the mark on a column the rows are not ordered by.
        t.order = QStringLiteral("RAGIONE_SOCIALE");
        t.columns = {Text(QStringLiteral("Ragione sociale"), 160, QStringLiteral("RAGIONE_SOCIALE")),
                     Text(QStringLiteral("Indirizzo"), 160, QStringLiteral("INDIRIZZO")),
                     Text(QStringLiteral("Partita IVA"), 160, QStringLiteral("PARTITA_IVA")),
                     Text(QStringLiteral("Telefono"), 160, QStringLiteral("TELEFONO"))};
        t.fields = {
            Field(QStringLiteral("Ragione sociale/Cognome e nome"), QStringLiteral("RAGIONE_SOCIALE"), 100,
                  9686, SRefTable::eMandatory),
            Field(QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 200, 9688, SRefTable::eOptional),
            Field(QStringLiteral("Partita IVA"), QStringLiteral("PARTITA_IVA"), 11, 9689,
                  SRefTable::eOptional),
            Field(QStringLiteral("Telefono"), QStringLiteral("TELEFONO"), 25, 9327, SRefTable::eOptional)};
        // The whole list is read again after a change, while most of the other tables refresh by
        // row.
        t.refresh = SRefTable::eReload;
        t.showAfter = SRefTable::eShowReload;
        t.deleteQuestion = QStringLiteral("Eliminare il vettore \"%1\" ?");
        t.questionColumn = 0;
        // Column 0 is the company name, the one mandatory field of the form, and the delete
        // question quotes it as well.
        t.needsColumn0 = true;
        t.listError = SRefTable::eExplained;
        t.formError = SRefTable::eExplained;
        t.missingUpdate = SRefTable::eMissingEditError;
        return t;
    }();
    return t;
}

const SRefTable& Colore() {
    static const SRefTable t = [] {
        // The overrides must come after this call, which sets the same members for all the fashion
        // tables.
        SRefTable t =
            FashionCode(QStringLiteral("COLORE"), &MakeSet<CColoreSet>,
                        {REF_TEXT(CColoreSet, ID), REF_TEXT(CColoreSet, DESCRIZIONE)}, 8105,
                        QStringLiteral("colore/colori/un"), 8083, QStringLiteral("colore"), 8746, 8745);
        t.sortMark = SRefTable::eFixed;
        t.refresh = SRefTable::eRow;
        t.listError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& Stagione() {
    // Nothing differs from the shared pattern, so the helper's result initialises the static
    // object directly and no lambda is needed.
    static const SRefTable t =
        FashionCode(QStringLiteral("STAGIONE"), &MakeSet<CStagioneSet>,
                    {REF_TEXT(CStagioneSet, ID), REF_TEXT(CStagioneSet, DESCRIZIONE)}, 8126,
                    QStringLiteral("stagione/stagioni/una"), 8156, QStringLiteral("stagione"), 9645, 9644);
    return t;
}

const SRefTable& Tessuto() {
    // The last two numbers are the code field and then the description field; both are plain int,
    // so an exchange would go unnoticed by the compiler.
    static const SRefTable t =
        FashionCode(QStringLiteral("TESSUTO"), &MakeSet<CTessutoSet>,
                    {REF_TEXT(CTessutoSet, ID), REF_TEXT(CTessutoSet, DESCRIZIONE)}, 8129,
                    QStringLiteral("tessuto/tessuti/un"), 8161, QStringLiteral("tessuto"), 9684, 9683);
    return t;
}

// Calling this builds any description not yet used. The list is new at each call, but the pointers
// lead to the static objects, so they stay valid while the program runs and must not be deleted. A
// new table has to be entered here too, or callers that walk the list will not meet it.
QList<const SRefTable*> All() {
    return {&Iva(),       &AspettoBeni(),    &CartaCredito(), &CausaleTrasporto(),
            &Imballo(),   &MezzoTrasporto(), &PortoMerci(),   &StatoOrdine(),
            &Trasporto(), &UnitaMisura(),    &Vettore(),      &Colore(),
            &Stagione(),  &Tessuto()};
}

} // namespace WarehouseTables
