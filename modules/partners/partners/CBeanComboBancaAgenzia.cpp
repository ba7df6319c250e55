/*
 * Lists the bank branches and remembers the ABI and CAB of each under the decimal text of its ID.
 * One load refills the items and both maps together; the getters then look the held key up in
 * those maps, so they give codes once a load has run.
 */
#include "partners/partners/CBeanComboBancaAgenzia.h"
#include "core/CBancaAgenziaCompletaSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboBancaAgenzia::CBeanComboBancaAgenzia(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboBancaAgenzia::~CBeanComboBancaAgenzia() = default;

QString CBeanComboBancaAgenzia::GetABI() const {
    return GetABICAB(m_mapABI);
}

QString CBeanComboBancaAgenzia::GetCAB() const {
    return GetABICAB(m_mapCAB);
}

QString CBeanComboBancaAgenzia::GetABICAB(const QMap<QString, QString>& codes) const {
    if (IsNullID())
        return {};
    // The key is built as in CaricaElementi: id 42 is looked up as "42".
    return codes.value(QString::number(m_lID));
}

void CBeanComboBancaAgenzia::CaricaElementi() {
    // Emptied first, so that the codes of branches no longer listed do not outlive a reload.
    m_mapABI.clear();
    m_mapCAB.clear();
    LoadBeanComboRows<CBancaAgenziaCompletaSet>(
        GetDatabase(), {}, {}, QStringLiteral("BANCA_DESCRIZIONE, ABI, CAB, DESCRIZIONE"),
        [this](CBancaAgenziaCompletaSet& set) {
            // The four texts go into one arg call, which replaces the markers in a single pass: a
            // "%2" inside a bank's name stays as it is.
            AggiungiElemento(QStringLiteral("%1 - %2 %3 - %4 ")
                                 .arg(set.m_BANCA_DESCRIZIONE, set.m_ABI, set.m_CAB, set.m_DESCRIZIONE),
                             set.m_ID);
            const QString key = QString::number(set.m_ID);
            m_mapABI.insert(key, set.m_ABI);
            m_mapCAB.insert(key, set.m_CAB);
        });
}
