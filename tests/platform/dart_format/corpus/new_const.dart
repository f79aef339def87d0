var a = new Foo();
var b = const Bar(1);
var c = const [1, 2];
