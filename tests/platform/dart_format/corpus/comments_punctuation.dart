void g() {
  foo(a /* x */, b);
  foo(a // c
  , b);
  foo(a, // c
  b);
  var x = 1 // c
  ;
  var y = 2 /* c */;
  bar(aaaaaaaaaaaaaaaaaaaaaaaaaaaaa /* x */, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, c);
  bar(aaaaaaaaaaaaaaaaaaaaaaaaaaaaa // x
  , bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, c);
  var l = [1 // one
  , 2 // two
  , 3];
  var m = {'a': 1 /* c */, 'b': 2};
  return;
}
class A {
  int a /* c */;
  int b // c
  ;
  A(this.a /* c */, {this.b // d
  });
  void f(int x // c
  , int y) {}
}
void g() {
  foo(a, // c
  b);
  var x = 1 + // c
  2;
}
