{ Unit header comment }
unit Demo;

{$R+}
interface

uses SysUtils, Classes;

type
  TFoo = class(TObject)
  private
    FSize: Integer;
  public
    property Size: Integer read FSize write SetSize default 0; stored
    property Name: string index 1 read GetName nodefault;
    property Data: Pointer read FData
      write FData;
    property Intf: IFoo read FIntf implements IFoo;
    property Ro: Integer readonly writeonly; readonly
    property Cut: Integer read { a comment ends the clause } write FCut;
    procedure Run; overload; reintroduce; deprecated; platform; cdecl; stdcall; safecall;
  end;

exports
  Run index 1 name 'Run', Other name 'X';
  name index

implementation

(* paren
   comment *) (*) still open
*) (**) x := 1..10; y := 1.5e-5; z := $0D; s := #13#10; t := #$0D;
s := 'It''s'; e := ''; q := ''''; h := 'héllo'; u := 'abc
procedure TFoo.Run;
var p: ^Integer; q: Pointer;
begin
	// line comment with é
  END; end; End; End1; End_x; _End; requires package contains
  if (a <> b) and (a <= b) or (a >= b) then p := @q; r := @@Run; arr[(.1.)] := x.y;
  asm mov ax, 1 end;
  asm
    mov eax, [ebx] { brace in asm }
    (* paren in asm *) push eax // and a line comment

    and eax, $FF;
  end;
  x := a / b; é | ! " % & * + - = ? \ ] ^ ` } ~ 😀
  { open brace
  still } x := 2;
end;
