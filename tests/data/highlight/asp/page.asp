<%@ Language="VBScript" %>
<% Option Explicit %>
<!DOCTYPE html>
<html>
<head><title>Orders &amp; invoices</title></head>
<body>
<p>Don't forget: Rem is text here, and so is 'this'.</p>
<%
Dim rs, total ' the running total
total = &H10 + 2.5
Set rs = Server.CreateObject("ADODB.Recordset")
Do While Not rs.EOF
%>
  <tr><td class="<%= rs("Kind") %>"><%= rs("Name") %></td></tr>
<%
  rs.MoveNext
Loop
%>
<p>Total: <%= FormatNumber(total, 2) %></p>
</body>
</html>
