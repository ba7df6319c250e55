/*
 * Lists accounts through a filter put together from optional conditions on owner and kind. Each
 * condition that holds a placeholder appends its value to the parameters at the same moment, so
 * both stay in the same order.
 */
#include "partners/partners/CBeanComboConto.h"
#include "core/CContoCompletoSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboConto::CBeanComboConto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboConto::~CBeanComboConto() = default;

void CBeanComboConto::CaricaElementi() {
    // The owners (the company, the accounts of no company) are one condition, so that the
    // kind applies to every account listed.
    QStringList owners;
    QVariantList params;
    // Company 0 counts as set; the initial -1 adds no company condition.
    if (m_lIdSocieta >= 0) {
        owners << QStringLiteral("ID_SOCIETA = ?");
        params << qlonglong(m_lIdSocieta);
    }
    if (m_bAltriIntestatari)
        owners << QStringLiteral("ID_SOCIETA IS NULL");
    QStringList conditions;
    // The brackets are needed because AND binds tighter than OR. Company 5, accounts of no company
    // and kind 1 give "(ID_SOCIETA = ? OR ID_SOCIETA IS NULL) AND (F_TIPO = ?)" with the values 5
    // and 1.
    if (!owners.isEmpty())
        conditions << QLatin1Char('(') + owners.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Kind 0 is a real kind, so the test lets it through and leaves out negative values.
    if (m_nTipoConto >= 0) {
        conditions << QStringLiteral("(F_TIPO = ?)");
        params << m_nTipoConto;
    }
    LoadBeanComboRows<CContoCompletoSet>(GetDatabase(), conditions.join(QStringLiteral(" AND ")), params,
                                         QStringLiteral("ID_SOCIETA, DESCRIZIONE, CONTO_CORRENTE"),
                                         [this](CContoCompletoSet& set) {
                                             QString text = set.m_DESCRIZIONE;
                                             if (m_bDescrizioneEstesa)
                                                 text += QLatin1Char(' ') + set.m_CONTO_CORRENTE;
                                             AggiungiElemento(text, set.m_ID);
                                         });
}
