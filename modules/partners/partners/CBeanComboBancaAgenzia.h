#pragma once
// The bank branches, by bank, ABI, CAB and branch; it keeps the ABI and CAB codes of the
// branches it listed, so that a window reads those of the chosen branch.
#include "framework/autowindows/CBeanCombo.h"
#include <QMap>

class CBeanComboBancaAgenzia : public CBeanComboLongData {
public:
    explicit CBeanComboBancaAgenzia(CDatabase* database = nullptr);
    ~CBeanComboBancaAgenzia() override;

    // The codes of the branch of the held key (not the live selection: Memorizza first);
    // empty for the null element or a branch the last load did not list.
    QString GetABI() const;
    QString GetCAB() const;

protected:
    void CaricaElementi() override;

private:
    QString GetABICAB(const QMap<QString, QString>& codes) const;

    QMap<QString, QString> m_mapABI;
    QMap<QString, QString> m_mapCAB;
};
