-- Brings a database of version 1.0.13 to version 1.0.14.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.14.0' WHERE ID = 1;
