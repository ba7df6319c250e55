#pragma once
// What a plug-in adds to the shell's interface: modules, their panels and the panels'
// commands (text, number and the action string the command executes).
#include <QList>
#include <QString>

class CInterfaceModuleInfo {
public:
    class CInterfacePanelInfo {
    public:
        struct CInterfaceCommandInfo {
            QString m_strText;
            int m_nNumber = 0;
            QString m_strAction;
        };

        CInterfacePanelInfo(const QString& text, int number);
        CInterfacePanelInfo(const CInterfacePanelInfo&) = delete;
        CInterfacePanelInfo& operator=(const CInterfacePanelInfo&) = delete;
        virtual ~CInterfacePanelInfo();

        QString m_strUnused; // stays empty
        QString m_strText;
        int m_nNumber = 0;
        QList<CInterfaceCommandInfo*> m_arrCommands; // owned
    };

    CInterfaceModuleInfo(const QString& first, const QString& second, unsigned int number);
    CInterfaceModuleInfo(const CInterfaceModuleInfo&) = delete;
    CInterfaceModuleInfo& operator=(const CInterfaceModuleInfo&) = delete;
    virtual ~CInterfaceModuleInfo();

    QString m_strFirst;
    QString m_strSecond;
    unsigned int m_nNumber = 0;
    QList<CInterfacePanelInfo*> m_arrPanels; // owned
};
