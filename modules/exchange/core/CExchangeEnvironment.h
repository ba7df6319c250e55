#pragma once
// What a transfer's procedure needs of the application, copied on the GUI thread before the
// run: the worker reads this copy and calls no administrator.
#include "exchange/core/CExchangeLimits.h"
#include "platform/CDatabase.h"
#include <QMap>
#include <QString>
#include <QStringList>

class CExchangeEnvironment {
public:
    // Copies the logged-in user, the "RootDirectory", the limits and the name of the current
    // configuration, and the connection parameters and "database" value of each
    // configuration of the ini file. On the GUI thread.
    static CExchangeEnvironment Capture();

    bool IsCaptured() const { return m_captured; }
    // The connection parameters of a configuration (case-insensitive name); false when the
    // ini file had no such configuration.
    bool FindConnection(const QString& configuration, CDatabaseParams& params) const;
    // The value "database" of a configuration (empty when none).
    QString DatabaseValue(const QString& configuration) const;
    // For tests and headless runs: one configuration by hand.
    void SetConnection(const QString& configuration, const CDatabaseParams& params,
                       const QString& database = {});

    long m_lIdUser = -1;
    QString m_strUserName;
    long m_lIdCollaboratore = -1;
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
    QString m_strIdPostazione;
    QString m_strRootDirectory;
    QString m_strConfigurationName;
    // The configuration's limits on what a transfer takes from outside.
    CExchangeLimits m_limits;

    // The limits of a received data file, raised (or lowered) by the configuration's keys of
    // the same name: its size in MB ("ExchangeMaxDataFileMB") and the characters of one of its
    // values ("ExchangeMaxValueChars"). A key that is not a positive number leaves the default.
    static constexpr qint64 kDefaultMaxDataFileMB = 1024;
    static constexpr qint64 kDefaultMaxValueChars = 16 * 1024 * 1024;
    static const QString s_strMaxDataFileMB;
    static const QString s_strMaxValueChars;
    qint64 m_llMaxDataFileMB = kDefaultMaxDataFileMB;
    qint64 m_llMaxValueChars = kDefaultMaxValueChars;

private:
    struct Configuration {
        QString name;
        CDatabaseParams params;
        QString database;
    };
    const Configuration* find(const QString& configuration) const;

    bool m_captured = false;
    QList<Configuration> m_configurations;
};
