-- Brings a database of version 1.0.9 to version 1.0.10.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
