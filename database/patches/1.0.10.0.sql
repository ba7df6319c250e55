-- Brings a database of version 1.0.9 to version 1.0.10.

-- The counter's price decimals: without them a counter sale's prices went to the fiscal
-- register and the document in whole euros.
INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE)
  SELECT 'default/banco/precisione/prezzi', '2' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM CONFIGURAZIONE WHERE CHIAVE = 'default/banco/precisione/prezzi');
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
