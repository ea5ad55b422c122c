' Orders.vb: totals of the open orders, written the way VB and VBScript code is
Option Explicit
Option Compare Text

REM Constants of the module
Private Const MaxOrders As Integer = 500
Private Const Mask As Long = &HFF00&, Flags = &O17, Bits = &B1010
Public Event Changed(ByVal count As Integer)

#If DEBUG Then
Private Const Rate# = 1.5E-3
#End If

Public Function Total(ByRef orders() As Variant, Optional ByVal since As Date = #1/31/2024 10:30 PM#) As Currency
    Dim i As Long, sum As Currency : sum = 0@
    For i = LBound(orders) To UBound(orders) Step 1
        If orders(i).Shipped = False AndAlso orders(i).Placed >= since Then
            sum = sum + orders(i).Amount * (1 + 0.07) ' tax, 7 %
        ElseIf IsNull(orders(i)) Then Rem skip the gaps
            Continue For
        End If
    Next i
    Print #1, "Total: " & Format(sum, "0.00") & " ""EUR"""
    Total = sum
End Function

Sub Main()
    On Error Resume Next
    Set shell = CreateObject("WScript.Shell")
    MsgBox "Done at " & Now(), vbInformation, "Orders" _
        & " report"
End Sub
