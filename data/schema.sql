-- Tables of a Quorvanta archive.
CREATE TABLE tab_option (
    code TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    option TEXT
);
