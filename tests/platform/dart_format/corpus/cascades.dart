void f() {
  final buffer = StringBuffer()..write('User(')..write(name)..write(', ')..write(age ?? 'unknown');
  buffer..write('a')..write('b');
  x = Paint()..color = Colors.red..strokeWidth = 2;
  return Paint()..color = Colors.redAccentVeryLongNameHere..strokeWidth = 2.0..style = PaintingStyle.stroke;
}
var p = Paint()..color = Colors.redAccentVeryLongNameHere..strokeWidth = 2.0..style = PaintingStyle.stroke;
void g() {
  list..add(1);
  list..add(1)..remove(2);
  var s = a ? b : c..x();
  final v = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..addAll(bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);
}
