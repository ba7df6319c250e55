/*
 * Extends the warehouse movement filter with a creation period for batches. It reuses the base
 * dialog's form, relabels its dates as movement dates and adds two pickers, enabled by bits 7 and
 * 8 of the mask. Each overridden step runs the base step first.
 */
#include "warehouse/reports/CDlgParserLotto.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "platform/CClock.h"
#include "warehouse/reports/ParserLayout.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

IMPLEMENT_DYNCREATE(CDlgParserLotto, CDlgParserMagazzino1)

CDlgParserLotto::CDlgParserLotto(QWidget* parent, CDatabase* database)
    : CDlgParserMagazzino1(8009, parent, database), m_lottoDal(ParserLayout::Giorno(this)),
      m_lottoAl(ParserLayout::Giorno(this)) {
    setWindowTitle(QStringLiteral("Lotti"));
    m_lottoDal->setEnabled(false);
    m_lottoAl->setEnabled(false);
    // The period is the movements'; the batches have their own days.
    Form()->labelForField(m_dallaData)->setProperty("text", QStringLiteral("Data movimento: dalla data"));
    Form()->labelForField(m_allaData)->setProperty("text", QStringLiteral("Data movimento: alla data"));
    // The positions count rows of the base form. The second insertion relies on the first having
    // moved the later rows down, so the pair stays together as rows 4 and 5.
    Form()->insertRow(4, QStringLiteral("Data lotto: dalla data"), m_lottoDal);
    Form()->insertRow(5, QStringLiteral("Data lotto: alla data"), m_lottoAl);
    Form()->setRowVisible(m_checkEsistenza, false);
    CDateTimeCtrlVuoto::FollowYear(m_editAnno, {m_lottoDal, m_lottoAl});
}

CDlgParserLotto::~CDlgParserLotto() = default;

bool CDlgParserLotto::OnEventPreLoad() {
    CDlgParserMagazzino1::OnEventPreLoad();
    m_lottoAl->setEnabled(ParserHasEnabled(8));
    m_lottoDal->setEnabled(ParserHasEnabled(7));
    return true;
}

bool CDlgParserLotto::OnEventLoad() {
    CDlgParserMagazzino1::OnEventLoad();
    const int anno = CClock::Now().date().year();
    for (CDateTimeCtrlVuoto* picker : {m_lottoDal, m_lottoAl}) {
        // The batch dates start empty, so they filter nothing until the user picks a day.
        picker->SetDate(QDate());
        picker->SetYearRange(anno);
    }
    return true;
}

// The base conditions must come first because both fragments here begin with AND. From 10 to 12
// May reads as from 10 May 00:00 to before 13 May 00:00, and either end may be missing.
bool CDlgParserLotto::OnEventOK() {
    if (!CDlgParserMagazzino1::OnEventOK())
        return false;
    // Creation times keep their hours: from the first day's start to before the day after the last.
    if (ParserHasEnabled(7) && !m_lottoDal->IsNone())
        AddConditionDay(QStringLiteral("data_lotto_dal"), m_lottoDal->GetDate(), EDay::eFrom,
                        QStringLiteral(" AND ( LOTTO_DATA_CREAZIONE >= ? ) "));
    if (ParserHasEnabled(8) && !m_lottoAl->IsNone())
        AddConditionDay(QStringLiteral("data_lotto_al"), m_lottoAl->GetDate(), EDay::eTo,
                        QStringLiteral(" AND ( LOTTO_DATA_CREAZIONE < ? ) "));
    return true;
}
