var box = Container(
  height: 100.0, // tall
  width: 663.0,
  // the deco  tion
  decoration: BoxDecoration(color: Colors.blue /* bl) { // then
  } else { // else  
ue */),
);
class A {
  final int a; // a
  final String b; /* b */
  A({this.a = 1, // one
    required this.b});
  Map<String, dynamic> toJson() => {
        'a': a, // a
        'b': b,
      };
}
void f() {
  for (var i = 0; i < 10; i++) { // loop
    print(i); // p
  }
  if (x) { // then
  } else { // else
  }
  var s = 'a' // one
      'b';
}
