-- Brings a database of version 1.0.12 to version 1.0.13.

-- Additional fields: a definition without a label for each field of partners, articles,
-- documents, cash-journal rows and collaborators that has none yet; a definition the owner
-- made stays as it is.
MERGE INTO CONFIGURAZIONE C
USING (
  SELECT CAST('tabella/azienda/info1' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/info2' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/info3' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/info4' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/info5' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/info6' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/infosino1' AS VARCHAR(64)), CAST('l=|m=0|t=1' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/infosino2' AS VARCHAR(64)), CAST('l=|m=0|t=1' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/infosino3' AS VARCHAR(64)), CAST('l=|m=0|t=1' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/infosino4' AS VARCHAR(64)), CAST('l=|m=0|t=1' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/azienda/infosino5' AS VARCHAR(64)), CAST('l=|m=0|t=1' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infostr1' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infostr2' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infostr3' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infostr4' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infostr5' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infonum1' AS VARCHAR(64)), CAST('l=|m=0|t=2' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infonum2' AS VARCHAR(64)), CAST('l=|m=0|t=2' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infonum3' AS VARCHAR(64)), CAST('l=|m=0|t=2' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infonum4' AS VARCHAR(64)), CAST('l=|m=0|t=2' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/articolo/infonum5' AS VARCHAR(64)), CAST('l=|m=0|t=2' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr1' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr2' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr3' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr4' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr5' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/documento/infostr6' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/giornalecassa/infostr1' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/giornalecassa/infostr2' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/giornalecassa/infostr3' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/giornalecassa/infostr4' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/collaboratore/infostr1' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
  UNION ALL SELECT CAST('tabella/collaboratore/infostr2' AS VARCHAR(64)), CAST('l=|m=0|t=0' AS VARCHAR(16)) FROM RDB$DATABASE
) N (CHIAVE, VALORE)
ON C.CHIAVE = N.CHIAVE
WHEN NOT MATCHED THEN INSERT (CHIAVE, VALORE) VALUES (N.CHIAVE, N.VALORE);

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.13.0' WHERE ID = 1;
