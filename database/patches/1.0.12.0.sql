-- Brings a database of version 1.0.11 to version 1.0.12.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.12.0' WHERE ID = 1;
