import 'package:flutter/material.dart';
import 'dart:convert' as convert;
export 'src/a.dart' show A, B;
part 'b.g.dart';

void main() {}
