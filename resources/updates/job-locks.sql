-- The table JOBLAAS for databases made before it was part of the schema: a workstation that
-- runs an import or the enkadrering calculation locks the job's row in it, so that no other
-- workstation runs the same job at the same time. Run once with Dbopdat.
CREATE TABLE JOBLAAS (
  JOBNAVN VARCHAR(20) NOT NULL,
  CONSTRAINT PK_JOBLAAS PRIMARY KEY (JOBNAVN)
)
&
