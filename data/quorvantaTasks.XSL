<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- Shows the exported tasks as a table in a browser. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="ISO-8859-1" indent="yes"/>

<xsl:template match="/">
<html>
<head>
<title>Attivit&#224;</title>
<style type="text/css">
body { font-family: Tahoma, Verdana, Arial, sans-serif; font-size: 10pt; }
h1 { font-size: 14pt; color: #000080; }
table { border-collapse: collapse; width: 100%; }
th { background: #4a6fa5; color: white; text-align: left; padding: 4px; }
td { border-bottom: 1px solid #c0c0c0; padding: 4px; vertical-align: top; }
td.number { text-align: right; }
</style>
</head>
<body>
<h1>Attivit&#224;</h1>
<table>
<tr>
<th>Attivit&#224;</th>
<th>Descrizione</th>
<th>Data inizio</th>
<th>Data fine</th>
<th>Promemoria</th>
<th>Data promemoria</th>
<th>Priorit&#224;</th>
<th>% completamento</th>
<th>Stato</th>
</tr>
<xsl:for-each select="tasks/task">
<tr>
<td><xsl:value-of select="name"/></td>
<td><xsl:apply-templates select="description"/></td>
<td><xsl:value-of select="startDate"/></td>
<td><xsl:value-of select="endDate"/></td>
<td><xsl:choose><xsl:when test="alarmOn = '1'">S&#236;</xsl:when><xsl:otherwise>No</xsl:otherwise></xsl:choose></td>
<td><xsl:value-of select="alarmDate"/></td>
<td><xsl:value-of select="priority"/></td>
<td class="number"><xsl:value-of select="percentComplete"/></td>
<td><xsl:value-of select="status"/></td>
</tr>
</xsl:for-each>
</table>
</body>
</html>
</xsl:template>

<!-- The description's line breaks stay line breaks. -->
<xsl:template match="description/br"><br/></xsl:template>

</xsl:stylesheet>
