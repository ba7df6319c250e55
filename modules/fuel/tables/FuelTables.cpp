/*
 * Builds the three table descriptions that the common list and form work from. Each is filled by a
 * lambda on the first call and then shared by constant reference. A description joins a factory
 * for the table's recordset with accessors that reach its members by column name, so generic code
 * can handle a set without knowing its class. List columns and form fields name their database
 * column in the same way, and a list column may instead compute its text from the record.
 */
#include "fuel/tables/FuelTables.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "fuel/CBuonoCarburanteSet.h"
#include "fuel/CCausaleMovimentoCarburanteSet.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"

namespace {

// One instance per set class gives each factory the same signature, so makeSet can hold any of
// them. Every call allocates a new set, handed over as a raw pointer.
template <class TSet> CRecordset* MakeFuelSet(CDatabase* database) {
    return new TSet(database);
}

// The member a set binds to a column.
template <class TSet, class TMember, TMember TSet::*member>
SRefTable::SBinding Bound(const char* column, SRefTable::EValue value) {
    // The cast is unchecked, so the accessor may only receive a set made by the makeSet of the
    // same description. The result is an untyped pointer into that set, valid only while the set
    // lives. The value kind must therefore agree with the member: eValueLong for a long,
    // eValueText for a QString.
    return {QString::fromLatin1(column), value,
            [](CRecordset& rs) -> void* { return &(static_cast<TSet&>(rs).*member); }};
}

SRefTable::SColumn TextColumn(const QString& title, int width, const QString& source,
                              int format = LVCFMT_LEFT) {
    return {title, width, format, CDorvoListColumnInfo::eText, source};
}

SRefTable::SField TextField(const QString& label, const QString& column, int maxLength, int id) {
    return {label, column, maxLength, id};
}

// Differs from the next constant only in case: this one is the title people read, the other the
// database column name. Swapping them still compiles.
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kDESCRIZIONE = QStringLiteral("DESCRIZIONE");
// The %1 is a QString::arg placeholder for the element being deleted.
const QString kAskNamed = QStringLiteral("Eliminare l'elemento <%1> ?");

// "Si" when the information is asked, " [O]" added when it is mandatory, else "No".
QString Informazione(long asked, long mandatory) {
    // The first flag decides alone: 0 and 1 give "No" even though the second is set, while 1 and 1
    // give "Si [O]". Any value other than 1 counts as not asked.
    if (asked != 1)
        return QStringLiteral("No");
    return mandatory == 1 ? QStringLiteral("Si [O]") : QStringLiteral("Si");
}

// Only 1 is "Si"; 0, -1 or any other number reads "No".
QString SiNo(long flag) {
    return flag == 1 ? QStringLiteral("Si") : QStringLiteral("No");
}

// An unchecked downcast, valid only for records of the station-movement causals, whose makeSet
// creates this class.
CCausaleMovimentoDistributoreSet& Dist(CRecordset& rs) {
    return static_cast<CCausaleMovimentoDistributoreSet&>(rs);
}

} // namespace

namespace FuelTables {

const SRefTable& BuonoCarburante() {
    // The lambda lets the description be filled step by step and still end up constant. As a local
    // static it is built once, even when several threads make the first call together.
    static const SRefTable t = [] {
        using Set = CBuonoCarburanteSet;
        SRefTable t;
        t.table = QStringLiteral("BUONO_CARBURANTE");
        // The key kind differs from the two causal tables, which use eIdentityKey.
        t.key = SRefTable::eGeneratedKey;
        // The factory and the bindings below share the Set alias because the accessors cast to
        // that very class.
        t.makeSet = &MakeFuelSet<Set>;
        t.bindings = {Bound<Set, long, &Set::m_ID>("ID", SRefTable::eValueLong),
                      Bound<Set, QString, &Set::m_DESCRIZIONE>("DESCRIZIONE", SRefTable::eValueText)};
        t.listTemplate = 4696;
        // Three parts split by slashes: singular, plural and the article that fits the noun's
        // gender, "un" here and "una" for the causals.
        t.listCaption = QStringLiteral("buono carburante/buoni carburante/un");
        t.formTemplate = 4697;
        t.formCaption = QStringLiteral("buono carburante");
        t.columns = {TextColumn(kDescrizione, 300, kDESCRIZIONE)};
        t.smallStrip = 4700;
        t.rowImage = 4;
        t.fields = {TextField(kDescrizione, kDESCRIZIONE, 252, 4907)};
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = kAskNamed;
        t.missingDeleteWarns = true;
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        return t;
    }();
    return t;
}

const SRefTable& CausaleMovimentoCarburante() {
    static const SRefTable t = [] {
        using Set = CCausaleMovimentoCarburanteSet;
        SRefTable t;
        t.table = QStringLiteral("CAUSALE_MOVIMENTO_CARBURANTE");
        t.key = SRefTable::eIdentityKey;
        t.makeSet = &MakeFuelSet<Set>;
        t.bindings = {Bound<Set, long, &Set::m_ID>("ID", SRefTable::eValueLong),
                      Bound<Set, QString, &Set::m_DESCRIZIONE>("DESCRIZIONE", SRefTable::eValueText),
                      Bound<Set, QString, &Set::m_TIPO_MOVIMENTO>("TIPO_MOVIMENTO", SRefTable::eValueText),
                      Bound<Set, QString, &Set::m_REPORT>("REPORT", SRefTable::eValueText)};
        t.listTemplate = 4686;
        t.listCaption = QStringLiteral("causale movimento carburante/causali movimento carburante/una");
        t.formTemplate = 4687;
        t.formCaption = QStringLiteral("causale movimento carburante");
        t.sortMark = SRefTable::eFixed;
        // An index into the columns below, so 0 is Descrizione. A column inserted before it would
        // move the mark to the newcomer.
        t.markColumn = 0;
        t.columns = {TextColumn(kDescrizione, 250, kDESCRIZIONE),
                     TextColumn(QStringLiteral("Tipo di movimento"), 300, QStringLiteral("TIPO_MOVIMENTO"))};
        // REPORT can be edited here but has no list column, so the list does not show it.
        t.fields = {
            TextField(kDescrizione, kDESCRIZIONE, 100, 4864),
            TextField(QStringLiteral("Tipo di movimento"), QStringLiteral("TIPO_MOVIMENTO"), 1000, 4850),
            TextField(QStringLiteral("Modello di stampa"), QStringLiteral("REPORT"), 1000, 4863)};
        t.refresh = SRefTable::eRow;
        // This question has no placeholder, unlike kAskNamed, so it does not name the element.
        t.deleteQuestion = QStringLiteral("Eliminare l'elemento selezionato ?");
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        t.goneOnUpdate = QStringLiteral("L'elemento non è più presente nella base dati");
        t.goneOnUpdateInformation = true;
        return t;
    }();
    return t;
}

const SRefTable& CausaleMovimentoDistributore() {
    static const SRefTable t = [] {
        using Set = CCausaleMovimentoDistributoreSet;
        SRefTable t;
        t.table = QStringLiteral("CAUSALE_MOVIMENTO_DISTRIBUTORE");
        t.key = SRefTable::eIdentityKey;
        t.makeSet = &MakeFuelSet<Set>;
        // The mandatory flags are not bound; the column texts below read them straight from the
        // set.
        t.bindings = {Bound<Set, long, &Set::m_ID>("ID", SRefTable::eValueLong),
                      Bound<Set, QString, &Set::m_DESCRIZIONE>("DESCRIZIONE", SRefTable::eValueText),
                      Bound<Set, QString, &Set::m_ABBREVIAZIONE>("ABBREVIAZIONE", SRefTable::eValueText),
                      Bound<Set, long, &Set::m_F_CLIENTE>("F_CLIENTE", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_BUONO>("F_BUONO", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_CARTA>("F_CARTA", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_NOTE>("F_NOTE", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_VALORE>("F_VALORE", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_CORRISPETTIVI>("F_CORRISPETTIVI", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_PEZZI_MONETA>("F_PEZZI_MONETA", SRefTable::eValueLong),
                      Bound<Set, long, &Set::m_F_AUTOMATICO>("F_AUTOMATICO", SRefTable::eValueLong)};
        // The same list template number as the fuel-movement causals, while the form templates
        // differ.
        t.listTemplate = 4686;
        t.listCaption = QStringLiteral("causale movimento distributore/causali movimento distributore/una");
        t.formTemplate = 4680;
        t.formCaption = QStringLiteral("causale movimento distributore");
        // Makes a centred column that keeps its database column as source but takes its text from
        // a function. That function is a plain pointer, so the lambdas passed in cannot capture
        // anything and must get all they need from the record.
        const auto flag = [](const char* title, const char* source, QString (*text)(CRecordset&)) {
            SRefTable::SColumn c =
                TextColumn(QString::fromLatin1(title), 100, QString::fromLatin1(source), LVCFMT_CENTER);
            c.text = text;
            return c;
        };
        t.columns = {
            TextColumn(kDescrizione, 300, kDESCRIZIONE),
            flag("Cliente", "F_CLIENTE",
                 [](CRecordset& rs) {
                     return Informazione(Dist(rs).m_F_CLIENTE, Dist(rs).m_F_CLIENTE_OBBLIGATORIO);
                 }),
            flag("Buono", "F_BUONO",
                 [](CRecordset& rs) {
                     return Informazione(Dist(rs).m_F_BUONO, Dist(rs).m_F_BUONO_OBBLIGATORIO);
                 }),
            flag("Carta", "F_CARTA",
                 [](CRecordset& rs) {
                     return Informazione(Dist(rs).m_F_CARTA, Dist(rs).m_F_CARTA_OBBLIGATORIO);
                 }),
            flag("Note", "F_NOTE",
                 [](CRecordset& rs) {
                     return Informazione(Dist(rs).m_F_NOTE, Dist(rs).m_F_NOTE_OBBLIGATORIO);
                 }),
            flag("Articolo", "ID", [](CRecordset&) { return QStringLiteral("No"); }),
            flag("Valore", "F_VALORE",
                 [](CRecordset& rs) {
                     const long valore = Dist(rs).m_F_VALORE;
                     // This field has three states, so SiNo would not do: it would turn -1 into
                     // "No". Here -1 gives "Uscita", 1 gives "Entrata", and 0 or anything else
                     // "Nessuno".
                     return valore == -1  ? QStringLiteral("Uscita")
                            : valore == 1 ? QStringLiteral("Entrata")
                                          : QStringLiteral("Nessuno");
                 }),
            flag("Corrispettivi", "F_CORRISPETTIVI",
                 [](CRecordset& rs) { return SiNo(Dist(rs).m_F_CORRISPETTIVI); }),
            flag("Pezzi moneta", "F_PEZZI_MONETA",
                 [](CRecordset& rs) { return SiNo(Dist(rs).m_F_PEZZI_MONETA); }),
            flag("Automatico", "F_AUTOMATICO", [](CRecordset& rs) { return SiNo(Dist(rs).m_F_AUTOMATICO); }),
        };
        // Only the two texts are described as fields; the flags bound above have no entry here.
        t.fields = {
            TextField(kDescrizione, kDESCRIZIONE, 255, 4906),
            TextField(QStringLiteral("Descrizione ridotta"), QStringLiteral("ABBREVIAZIONE"), 255, 4909)};
        t.refresh = SRefTable::eRow;
        t.deleteQuestion = kAskNamed;
        t.missingDeleteWarns = true;
        t.listError = SRefTable::eText;
        t.formError = SRefTable::eText;
        t.missingUpdate = SRefTable::eMissingWarn;
        t.goneOnUpdate = QStringLiteral("ATTENZIONE\n\nElemento non presente nella base dati");
        return t;
    }();
    return t;
}

} // namespace FuelTables
